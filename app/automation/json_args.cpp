/*
 * Parses command lines, reads typed arguments from them and writes replies. ParseCommandLine
 * guards the way in, the Arg functions then check presence, type and range and throw CommandError
 * with the key's name in the message, and ReplyText produces the outgoing line. Handlers can
 * therefore use the returned values without checking them again.
 */
#include "app/automation/json_args.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace parkade::automation {
namespace {

// The deepest nesting of arrays and objects in the text, strings skipped. Counted before
// parsing so that a line of ten thousand brackets costs one pass and nothing more.
int Nesting(std::string_view s) {
    // For {"a":[1]} the depth goes 1, 2, 1, 0 and the result is 2. Unbalanced closing brackets can
    // take the depth below zero, which does no harm because the parser rejects such text
    // afterwards.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : s) {
        if (inString) {
            // A backslash shields exactly one character, so in "a\"b" the middle quote does not
            // end the string, while in "a\\" the last one does.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

}  // namespace

bool ParseCommandLine(std::string_view line, Json& out, std::string& error) {
    // This must come before the parse, since its purpose is to keep deeply nested text away from
    // the parser and from later recursive work on the value.
    if (Nesting(line) > kMaxNesting) {
        error = "the line is nested more than " + std::to_string(kMaxNesting) + " levels deep";
        return false;
    }
    // With exceptions off, bad text yields a discarded value, which the next check turns into an
    // error message.
    out = Json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
    if (out.is_discarded()) {
        error = "the line is not valid JSON";
        return false;
    }
    if (!out.is_object()) {
        error = "a command is a JSON object";
        return false;
    }
    return true;
}

// Without indentation the dump has no line breaks, and those inside strings are escaped, so a
// reply stays on one line. Invalid UTF-8 is replaced, where the default handler would throw.
std::string ReplyText(const Json& reply) {
    return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Brief(const Json& j) {
    std::string s = j.is_string() ? j.get<std::string>() : ReplyText(j);
    constexpr size_t kMax = 80;
    if (s.size() > kMax) {
        // The cut counts bytes and may split a multi-byte character; ReplyText then replaces the
        // broken piece. A text of 100 bytes comes out as 80 plus the dots.
        s.resize(kMax);
        s += "...";
    }
    return s;
}

bool Has(const Json& cmd, const char* key) { return cmd.contains(key); }

// The reference points into `cmd` and is valid for as long as that object is.
const Json& Arg(const Json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end()) throw CommandError("missing " + Quoted(key));
    return *it;
}

std::string StringArg(const Json& cmd, const char* key) {
    const Json& j = Arg(cmd, key);
    if (!j.is_string()) throw CommandError(Quoted(key) + " must be a string");
    return j.get<std::string>();
}

std::optional<std::string> OptionalString(const Json& cmd, const char* key) {
    if (!Has(cmd, key)) return std::nullopt;
    return StringArg(cmd, key);
}

double AsNumber(const Json& j, const std::string& what, double lo, double hi) {
    if (!j.is_number()) throw CommandError(what + " must be a number");
    double v = j.get<double>();
    // Both limits are allowed values. The finite test matters for NaN, which would pass both
    // comparisons.
    if (!std::isfinite(v) || v < lo || v > hi) {
        char range[96];
        std::snprintf(range, sizeof range, " must be from %g to %g", lo, hi);
        throw CommandError(what + range);
    }
    return v;
}

double NumberArg(const Json& cmd, const char* key, double lo, double hi) {
    return AsNumber(Arg(cmd, key), Quoted(key), lo, hi);
}

// The default is returned as it is, without a range check; a key that is present must be valid.
double NumberArgOr(const Json& cmd, const char* key, double def, double lo, double hi) {
    return Has(cmd, key) ? NumberArg(cmd, key, lo, hi) : def;
}

// Accepts a number by its value, not its spelling: 3 and 3.0 both give 3, while 3.5 is refused.
// The library stores non-negative integers as unsigned, hence the separate branches.
bool AsWholeNumber(const Json& j, int64_t& out) {
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        out = j.get<int64_t>();
        return true;
    }
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        // Larger values would turn negative in the cast: 2^64 - 1 would become -1.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(u);
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 2^63 is the first double past int64's range.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) >= 9.2233720368547758e18)
            return false;
        out = static_cast<int64_t>(d);
        return true;
    }
    return false;
}

// A fraction, a wrong type and a value out of range share one message, which states the allowed
// limits.
int64_t IntArg(const Json& cmd, const char* key, int64_t lo, int64_t hi) {
    int64_t v = 0;
    if (!AsWholeNumber(Arg(cmd, key), v) || v < lo || v > hi)
        throw CommandError(Quoted(key) + " must be a whole number from " + std::to_string(lo) +
                           " to " + std::to_string(hi));
    return v;
}

int64_t IntArgOr(const Json& cmd, const char* key, int64_t def, int64_t lo, int64_t hi) {
    return Has(cmd, key) ? IntArg(cmd, key, lo, hi) : def;
}

// Strict about the type: 1, 0 and "true" are refused.
bool BoolArg(const Json& cmd, const char* key) {
    const Json& j = Arg(cmd, key);
    if (!j.is_boolean()) throw CommandError(Quoted(key) + " must be true or false");
    return j.get<bool>();
}

// Needs exactly three elements, and a bad one is named by its index, as in "position"[1]. The
// limit also keeps the values well within float range, though a float holds about seven digits.
Vec3 Vec3Arg(const Json& cmd, const char* key) {
    const Json& j = Arg(cmd, key);
    if (!j.is_array() || j.size() != 3)
        throw CommandError(Quoted(key) + " must be an array of three numbers");
    constexpr double kFar = 1e9;  // metres or degrees; beyond this nothing in a scene is sane
    Vec3 v;
    v.x = static_cast<float>(AsNumber(j[0], Quoted(key) + "[0]", -kFar, kFar));
    v.y = static_cast<float>(AsNumber(j[1], Quoted(key) + "[1]", -kFar, kFar));
    v.z = static_cast<float>(AsNumber(j[2], Quoted(key) + "[2]", -kFar, kFar));
    return v;
}

}  // namespace parkade::automation
