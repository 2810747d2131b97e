#pragma once
// The preference store as scripts see it: 32-bit integers and strings by exact text key, with a
// default for a missing key. A key holds one value of one type: reading it as the other type
// gives that read's default, and writing it with the other type replaces value and type (the
// store checks nothing). Implementations live in engine/data.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace parkade {

using PrefValue = std::variant<int32_t, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;
};

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual int32_t GetInt(std::string_view key, int32_t def = 0) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // Every stored entry, sorted by key (for the automation driver and tests).
    virtual std::vector<PrefEntry> All() const = 0;
    // Why values written are not on the device ("the disk is full"), or empty while every write
    // has been saved. Unsaved values are still served, and saved with the next write that
    // succeeds.
    virtual std::string_view unsavedReason() const { return {}; }
};

}  // namespace parkade
