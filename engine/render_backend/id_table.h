#pragma once
// Registered resources by id. Ids count up from 1 and are never reused, so a released or stale
// id reads as missing instead of naming a newer resource.
#include <cstdint>
#include <optional>
#include <vector>

namespace parkade {

template <typename T>
class IdTable {
public:
    uint32_t Add(T value) {
        slots_.emplace_back(std::move(value));
        ++live_;
        return static_cast<uint32_t>(slots_.size());
    }
    T* Find(uint32_t id) {
        if (id == 0 || id > slots_.size() || !slots_[id - 1]) return nullptr;
        return &*slots_[id - 1];
    }
    const T* Find(uint32_t id) const { return const_cast<IdTable*>(this)->Find(id); }
    // Returns the removed value so a GPU backend can free what it holds.
    std::optional<T> Remove(uint32_t id) {
        T* v = Find(id);
        if (!v) return std::nullopt;
        std::optional<T> out(std::move(*v));
        slots_[id - 1].reset();
        --live_;
        return out;
    }
    size_t Live() const { return live_; }
    template <typename F>
    void ForEach(F&& f) {
        for (auto& s : slots_)
            if (s) f(*s);
    }

private:
    std::vector<std::optional<T>> slots_;
    size_t live_ = 0;
};

}  // namespace parkade
