#include "app/options.h"

#include <charconv>
#include <cmath>

namespace parkade {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        double v = std::strtod(b, &end);
        if (end != e || s.empty() || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else {
        auto r = std::from_chars(b, e, out);
        return r.ec == std::errc() && r.ptr == e;
    }
}

}  // namespace

std::string UsageText() {
    return "Usage: parkade [options]\n"
           "  --level N            store level N and open \"Game Play\" directly\n"
           "  --vehicle M          store vehicle M (with --level)\n"
           "  --data-dir DIR       where progress, settings and logs live\n"
           "  --headless           no window and no sound; fixed frame clock\n"
           "  --script FILE|-      run automation commands (JSON lines), headless\n"
           "  --dt SECONDS         frame time of headless runs (default 1/60)\n"
           "  --seed N             fix the random source\n"
           "  --scene NAME         first scene to open\n"
           "  --demo               let the autopilot play (with --level, --vehicle)\n"
           "  --all-levels         with --demo --headless: play every level\n"
           "  --screenshot FILE    render --frames N frames, save the last as PNG, exit\n"
           "  --frames N           frames to render before the screenshot\n"
           "  --bench-render S     render \"Game Play\" for S seconds and print frame times\n"
           "  --no-vsync           do not wait for the display between frames\n"
           "  --ads MODE           ad networks: fill, nofill, fail, slow or skip (over ads.json)\n"
           "  --help               this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    auto need = [&](size_t& i, std::string& out) {
        if (i + 1 >= args.size()) {
            r.error = args[i] + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-vsync") {
            o.vsync = false;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--all-levels") {
            o.allLevels = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!need(i, v)) return r;
            o.dataDir = v;
        } else if (a == "--script") {
            if (!need(i, v)) return r;
            o.script = v;
        } else if (a == "--scene") {
            if (!need(i, v)) return r;
            o.scene = v;
        } else if (a == "--ads") {
            if (!need(i, v)) return r;
            o.adMode = AdModeFromName(v);
            if (!o.adMode) {
                r.error = "--ads needs one of " + AdModeNames();
                return r;
            }
        } else if (a == "--screenshot") {
            if (!need(i, v)) return r;
            o.screenshot = v;
        } else if (a == "--dt") {
            if (!need(i, v)) return r;
            if (!ParseNumber(v, o.dt) || o.dt <= 0 || o.dt > 1) {
                r.error = "--dt needs a number of seconds above 0 and at most 1";
                return r;
            }
            o.dtGiven = true;
        } else if (a == "--seed") {
            if (!need(i, v)) return r;
            uint64_t s;
            if (!ParseNumber(v, s)) {
                r.error = "--seed needs a whole number";
                return r;
            }
            o.seed = s;
        } else if (a == "--level" || a == "--vehicle") {
            if (!need(i, v)) return r;
            int n;
            if (!ParseNumber(v, n) || n < 1) {
                r.error = a + " needs a number from 1";
                return r;
            }
            (a == "--level" ? o.level : o.vehicle) = n;
        } else if (a == "--frames") {
            if (!need(i, v)) return r;
            if (!ParseNumber(v, o.frames) || o.frames < 1) {
                r.error = "--frames needs a number from 1";
                return r;
            }
        } else if (a == "--bench-render") {
            if (!need(i, v)) return r;
            double s;
            if (!ParseNumber(v, s) || s <= 0) {
                r.error = "--bench-render needs a number of seconds";
                return r;
            }
            o.benchRender = s;
        } else {
            r.error = "unknown option " + a;
            return r;
        }
    }
    if (o.script) o.headless = true;  // the driver always runs headless
    if (o.screenshot && o.frames == 0) o.frames = 1;
    if (o.allLevels && !o.demo) {
        r.error = "--all-levels goes with --demo";
        return r;
    }
    return r;
}

}  // namespace parkade
