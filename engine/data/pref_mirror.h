#pragma once
// The in-memory map behind every preference store: reads never touch the disk and never
// allocate for an integer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/pref_store.h"

namespace parkade {

// Lets a std::string-keyed unordered container be searched with a string_view.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};

// A key holds one value of one type at a time. Reading it as the other type gives that read's
// default. Writing it with the other type replaces both value and type: the store checks nothing,
// so the last write wins whatever it was.
class PrefMirror {
public:
    int32_t GetInt(std::string_view key, int32_t def) const;
    std::string GetString(std::string_view key, std::string_view def) const;

    // Each returns true when the stored entry changed (a new key, value or type).
    bool SetInt(std::string_view key, int32_t value);
    bool SetString(std::string_view key, std::string_view value);

    // The stored entry for `key`, or nullptr when it is missing. Stays valid until the key is
    // written again or the mirror is cleared.
    const std::pair<const std::string, PrefValue>* Find(std::string_view key) const;

    std::vector<PrefEntry> All() const;
    void Clear() { entries_.clear(); }

private:
    std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>> entries_;
};

}  // namespace parkade
