/*
 * Turns the argument strings into an Options value or one error text. ParseOptions splits an
 * argument into name and value, looks the name up in the option table and hands the value to
 * Apply, which checks and stores it. Parsing stops at the first error. Rules that join several
 * options come after the loop, so their order on the command line does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace parkade {
namespace {

// The whole string must be a number: "12x" fails. For integers out may already hold 12 by then, so
// callers must drop it on false.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        double v = std::strtod(b, &end);
        // An empty string also ends at e, so it needs its own test. Overflow gives infinity and is
        // refused with it.
        if (end != e || s.empty() || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        // from_chars reports a value too big for T, and takes no minus sign for an unsigned T, so
        // "--seed -1" is an error.
        auto r = std::from_chars(b, e, out);
        return r.ec == std::errc() && r.ptr == e;
    }
}

// Stores one option's value; the error names what the option needs.
std::string Apply(const OptionInfo& option, const std::string& v, Options& o) {
    const std::string name(option.name);
    switch (option.id) {
        case OptionId::Headless: o.headless = true; break;
        case OptionId::NoVsync: o.vsync = false; break;
        case OptionId::Demo: o.demo = true; break;
        case OptionId::AllLevels: o.allLevels = true; break;
        case OptionId::Help: o.help = true; break;
        case OptionId::Version: o.version = true; break;
        case OptionId::DataDir: o.dataDir = v; break;
        case OptionId::Script: o.script = v; break;
        case OptionId::Scene: o.scene = v; break;
        case OptionId::Screenshot: o.screenshot = v; break;
        case OptionId::Ads:
            o.adMode = AdModeFromName(v);
            if (!o.adMode) return "--ads needs one of " + AdModeNames();
            break;
        case OptionId::Dt:
            if (!ParseNumber(v, o.dt) || o.dt <= 0 || o.dt > 1)
                return "--dt needs a number of seconds above 0 and at most 1";
            o.dtGiven = true;
            break;
        case OptionId::Seed: {
            // Parsed into a local because o.seed is an optional.
            uint64_t s;
            if (!ParseNumber(v, s)) return "--seed needs a whole number";
            o.seed = s;
            break;
        }
        case OptionId::Level:
        case OptionId::Vehicle: {
            int n;
            if (!ParseNumber(v, n) || n < 1) return name + " needs a number from 1";
            (option.id == OptionId::Level ? o.level : o.vehicle) = n;
            break;
        }
        case OptionId::Frames:
            // Zero is refused here because it stands for "not given" in ParseOptions.
            if (!ParseNumber(v, o.frames) || o.frames < 1) return "--frames needs a number from 1";
            break;
        case OptionId::BenchRender: {
            double s;
            if (!ParseNumber(v, s) || s <= 0) return "--bench-render needs a number of seconds";
            o.benchRender = s;
            break;
        }
    }
    return {};
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The split is at the first "=", so "--script=a=b" gives the value "a=b". Without one, eq
        // is npos and substr takes the whole argument as the name.
        const size_t eq = a.starts_with("--") ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, eq);
        const OptionInfo* option = FindOption(name);
        if (!option) {
            r.error = "unknown option " + name;
            return r;
        }
        std::string value;
        if (option->value.empty()) {
            if (eq != std::string::npos) {
                r.error = name + " takes no value";
                return r;
            }
        } else if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, which lets "--script -" work;
            // ++i keeps the loop from reading it as an option.
            value = args[++i];
        } else {
            r.error = name + " needs a value (" + std::string(option->value) + ")";
            return r;
        }
        // Catches both "--seed=" and an empty argument after "--seed".
        if (!option->value.empty() && value.empty()) {
            r.error = name + " needs a value (" + std::string(option->value) + "), not an empty one";
            return r;
        }
        r.error = Apply(*option, value, o);
        if (!r.error.empty()) return r;
    }
    // A headless run draws nothing, so it would have no picture to save.
    if (o.screenshot && (o.headless || o.script)) {
        r.error = "--screenshot needs the renderer and cannot go with --headless or --script "
                  "(without a display, SDL_VIDEODRIVER=offscreen renders off screen)";
        return r;
    }
    // Must follow the screenshot test, whose message covers both options.
    if (o.script) o.headless = true;  // the driver always runs headless
    if (o.screenshot && o.frames == 0) o.frames = 1;
    if (o.allLevels && !o.demo) {
        r.error = "--all-levels goes with --demo";
        return r;
    }
    return r;
}

}  // namespace parkade
