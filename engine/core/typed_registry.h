#pragma once
// Objects kept by their exact type, one per type, owned by the registry and destroyed with it in
// the reverse order of their addition (so a later entry may hold on to an earlier one).
// Runtime systems, scene systems and game-wide services are each one of these.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace parkade {

template <class Base>
class TypedRegistry {
public:
    TypedRegistry() = default;
    TypedRegistry(const TypedRegistry&) = delete;
    TypedRegistry& operator=(const TypedRegistry&) = delete;
    ~TypedRegistry() { Clear(); }

    // The entry of exactly type T, or null. A linear scan: registries hold a handful of entries
    // and callers look up once, not per frame.
    template <class T>
    T* Find() const {
        for (const auto& e : entries_)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.object.get());
        return nullptr;
    }

    // Adds a T built from args. A second T replaces the first (destroyed at once).
    template <class T, class... Args>
    T& Add(Args&&... args) {
        Remove<T>();
        auto p = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *p;
        entries_.push_back({std::type_index(typeid(T)), std::move(p)});
        return ref;
    }

    // The T if there is one, else a default-built T added now.
    template <class T>
    T& Get() {
        if (T* t = Find<T>()) return *t;
        return Add<T>();
    }

    template <class T>
    void Remove() {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->type == std::type_index(typeid(T))) {
                auto keep = std::move(it->object);  // destroyed after the entry is gone
                entries_.erase(it);
                return;
            }
    }

    // Destroys every entry, newest first.
    void Clear() {
        while (!entries_.empty()) {
            auto keep = std::move(entries_.back().object);
            entries_.pop_back();
        }
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const auto& e : entries_) f(*e.object);
    }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<Base> object;
    };
    std::vector<Entry> entries_;
};

// Base of game-wide services the runtime owns for the lifetime of one game (controller settings,
// the ad facade's registration, providers): found through Runtime::services(), reset with it, so
// two games in one process never share one.
class Service {
public:
    virtual ~Service() = default;
};

}  // namespace parkade
