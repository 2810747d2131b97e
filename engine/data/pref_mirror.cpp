/*
 * Holds preferences as typed values in a hash map. The setters report whether anything changed,
 * which lets the SQLite store skip a disk write when a value is set again unchanged.
 */
#include "engine/data/pref_mirror.h"

#include <algorithm>

namespace parkade {

int32_t PrefMirror::GetInt(std::string_view key, int32_t def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return def;
    // get_if gives null when the key holds a string, and the caller then gets def, with no
    // conversion.
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : def;
}

std::string PrefMirror::GetString(std::string_view key, std::string_view def) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(def);
}

bool PrefMirror::SetInt(std::string_view key, int32_t value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), value);
        return true;
    }
    // With 3 stored, setting 3 returns false and setting 4 returns true; a stored string "3" is
    // replaced by the integer and also counts as a change.
    if (const int32_t* old = std::get_if<int32_t>(&it->second); old && *old == value) return false;
    it->second = value;
    return true;
}

bool PrefMirror::SetString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::string(value));
        return true;
    }
    if (std::string* old = std::get_if<std::string>(&it->second)) {
        if (*old == value) return false;
        old->assign(value);  // keeps the buffer
        return true;
    }
    it->second = std::string(value);
    return true;
}

const std::pair<const std::string, PrefValue>* PrefMirror::Find(std::string_view key) const {
    auto it = entries_.find(key);
    // Points into the map itself; an unordered_map keeps its elements in place when it rehashes,
    // so adding other keys leaves the pointer good.
    return it == entries_.end() ? nullptr : &*it;
}

std::vector<PrefEntry> PrefMirror::All() const {
    std::vector<PrefEntry> all;
    all.reserve(entries_.size());
    for (const auto& [key, value] : entries_) all.push_back({key, value});
    // The map's own order is unspecified, so sorting by key gives callers the same list for the
    // same entries.
    std::sort(all.begin(), all.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return all;
}

}  // namespace parkade
