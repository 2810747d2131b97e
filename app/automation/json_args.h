#pragma once
// Reading one automation command: the line's JSON, and its arguments with their types and
// ranges checked. Every problem becomes a CommandError whose text is the reply's "error".
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/math/vec.h"

namespace parkade::automation {

using Json = nlohmann::ordered_json;

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& message, Json details = Json::object())
        : std::runtime_error(message), details_(std::move(details)) {}
    // Added to the error reply beside "error" (where a wait stopped, say).
    const Json& details() const { return details_; }

private:
    Json details_;
};

// Lines nested deeper than this are refused before they are parsed.
inline constexpr int kMaxNesting = 64;

// Parses one line into a JSON object. False with `error` set when the line is not JSON, is
// nested too deeply or is not an object.
bool ParseCommandLine(std::string_view line, Json& out, std::string& error);

// Replies are written with invalid UTF-8 (an object or log line could hold some) replaced.
std::string ReplyText(const Json& reply);

// Arguments. `key` names the argument in messages. Numbers must be finite; whole numbers may be
// written as 3 or 3.0.
const Json& Arg(const Json& cmd, const char* key);  // present, any type
bool Has(const Json& cmd, const char* key);
std::string StringArg(const Json& cmd, const char* key);
std::optional<std::string> OptionalString(const Json& cmd, const char* key);
double NumberArg(const Json& cmd, const char* key, double lo, double hi);
double NumberArgOr(const Json& cmd, const char* key, double def, double lo, double hi);
int64_t IntArg(const Json& cmd, const char* key, int64_t lo, int64_t hi);
int64_t IntArgOr(const Json& cmd, const char* key, int64_t def, int64_t lo, int64_t hi);
bool BoolArg(const Json& cmd, const char* key);
Vec3 Vec3Arg(const Json& cmd, const char* key);

// The same checks on a bare value; `what` names it in messages.
bool AsWholeNumber(const Json& j, int64_t& out);
double AsNumber(const Json& j, const std::string& what, double lo, double hi);

// A short rendering of a value for messages: long text is cut.
std::string Brief(const Json& j);

}  // namespace parkade::automation
