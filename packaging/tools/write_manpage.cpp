// Build-time tool: fills the manual page template from the command-line tables that --help is
// written from. Placeholders, each alone on a line: @OPTIONS@, @ENVIRONMENT@, @FILES@,
// @EXIT_STATUS@; and @VERSION@, @SUMMARY@, @DESCRIPTION@ anywhere.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/cli/option_table.h"
#include "app/cli/version.h"

namespace {

using namespace parkade;

// Text as roff shows it literally: backslashes and hyphens escaped, no line starting a request.
std::string Roff(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
    }
    // roff takes a leading dot or apostrophe as a request; the zero-width \& before it makes it
    // plain text.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// .TP takes the next line as the tag and what follows as its indented body. Only the text is
// escaped here, because the tag may already carry font escapes that Roff would turn into visible
// backslashes.
std::string Tagged(std::string_view tag, std::string_view text) {
    return ".TP\n" + std::string(tag) + "\n" + Roff(text) + "\n";
}

// Expands a line that is exactly a table placeholder into one entry per row. Other lines come back
// with the newline that getline removed, even a placeholder with a trailing space.
std::string Section(std::string_view name) {
    std::string out;
    if (name == "@OPTIONS@") {
        for (const OptionInfo& o : OptionTable()) {
            std::string tag = "\\fB" + Roff(o.name) + "\\fR";
            if (!o.value.empty()) tag += " \\fI" + Roff(o.value) + "\\fR";
            out += Tagged(tag, o.help);
        }
    } else if (name == "@ENVIRONMENT@") {
        for (const NamedText& e : EnvironmentTable()) out += Tagged("\\fB" + Roff(e.name) + "\\fR", e.text);
    } else if (name == "@FILES@") {
        for (const NamedText& f : FileTable()) out += Tagged("\\fI" + Roff(f.name) + "\\fR", f.text);
    } else if (name == "@EXIT_STATUS@") {
        for (const ExitCode& e : ExitCodeTable()) out += Tagged(std::to_string(e.code), e.meaning);
    } else {
        return std::string(name) + "\n";
    }
    return out;
}

void ReplaceAll(std::string& line, std::string_view key, const std::string& value) {
    // The search goes on after the inserted value, so a value containing the key cannot loop
    // forever.
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + value.size()))
        line.replace(at, key.size(), value);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // Built in memory before the output is opened, so an unreadable template leaves an existing
    // page untouched.
    std::ostringstream page;
    for (std::string line; std::getline(in, line);) {
        // Only the values are escaped, since the template's own roff markup has to survive.
        ReplaceAll(line, "@VERSION@", Roff(ProgramVersion()));
        ReplaceAll(line, "@SUMMARY@", Roff(kProgramSummary));
        ReplaceAll(line, "@DESCRIPTION@", Roff(kProgramDescription));
        page << Section(line);
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << page.str();
    // Flushing brings out buffered write errors while they can still be reported; a failed open is
    // caught here too.
    if (!out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
