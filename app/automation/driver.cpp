/*
 * Turns one line of text into one line of reply. Handle parses the line, Reply checks the command
 * and its keys against the command table and runs the handler, and whatever is thrown as a
 * standard exception becomes an error reply. Run repeats this over a stream until the input ends
 * or the session's quit flag is set. The session is the state that lasts from one command to the
 * next.
 */
#include "app/automation/driver.h"

#include <istream>
#include <ostream>

#include "app/automation/commands.h"
#include "app/automation/session.h"

namespace parkade {

using automation::CommandError;
using automation::Json;

namespace {

Json Reply(automation::Session& session, const Json& cmd) {
    const Json& name = automation::Arg(cmd, "cmd");
    if (!name.is_string()) throw CommandError("\"cmd\" must be a string");
    const automation::CommandInfo* desc = automation::FindCommand(name.get<std::string>());
    if (!desc) throw CommandError("unknown command \"" + automation::Brief(name) + "\"");
    // Refusing unknown keys catches a misspelt optional argument, which would otherwise silently
    // take its default.
    for (const auto& [key, value] : cmd.items()) {
        if (key == "cmd") continue;
        bool known = false;
        for (std::string_view a : desc->args) known = known || a == key;
        if (!known)
            throw CommandError("unknown argument \"" + automation::Brief(key) + "\" of " +
                               std::string(desc->name));
    }
    Json reply = Json::object();
    // Set before the handler runs. If the handler throws, this half-filled object is dropped and
    // Handle builds a fresh error reply.
    reply["ok"] = true;
    desc->run(session, cmd, reply);
    return reply;
}

// Details are copied in last, at the top level, so a detail named "ok" or "error" would overwrite
// the standard entry.
Json ErrorReply(const std::string& message, const Json& details = Json::object()) {
    Json reply = Json::object();
    reply["ok"] = false;
    reply["error"] = message;
    for (const auto& [k, v] : details.items()) reply[k] = v;
    return reply;
}

}  // namespace

Driver::Driver(GameHost& host, DriverConfig config)
    : session_(std::make_unique<automation::Session>(host, config)) {}

// Defined here because unique_ptr needs the complete Session type to delete it, and the header
// just declares it.
Driver::~Driver() = default;

bool Driver::finished() const { return session_->quitCommand; }

std::string Driver::Handle(std::string_view line) {
    Json reply;
    try {
        Json cmd;
        std::string error;
        if (!automation::ParseCommandLine(line, cmd, error)) throw CommandError(error);
        reply = Reply(*session_, cmd);
    } catch (const CommandError& e) {
        reply = ErrorReply(e.what(), e.details());
    } catch (const std::exception& e) {
        // A game script that throws is reported, and the run goes on.
        reply = ErrorReply(std::string("internal error: ") + e.what());
    }
    return automation::ReplyText(reply);
}

void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!finished() && std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        out << Handle(line) << '\n' << std::flush;
    }
}

}  // namespace parkade
