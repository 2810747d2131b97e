#pragma once
// Weak handles to scene objects and components. A handle is a slot index plus a generation;
// destroying the target bumps the generation, so old handles read as empty instead of dangling.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace parkade {

class SceneObject;
class Component;

struct HandleId {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
};

struct HandleSlot {
    void* target = nullptr;
    uint32_t generation = 1;
};

// One process-wide table, on purpose: a Ref is a plain value that resolves without knowing its
// runtime (scene files, interface routing and tests pass them around freely), and ids are unique
// across runtimes, so a handle kept from one game reads as empty in another instead of finding
// a stranger. The table holds no game state: a slot is only where a live object is, and each
// runtime frees its objects' slots as it destroys them.
class HandleTable {
public:
    static HandleId Register(void* target);
    static void Unregister(HandleId id);
    static void* Resolve(HandleId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const HandleSlot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }

private:
    static inline std::vector<HandleSlot> slots_{HandleSlot{}};
    static inline std::vector<uint32_t> free_;
};

template <class T>
class Ref {
    static constexpr bool kIsObject = std::is_base_of_v<SceneObject, T>;

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { if (target) id_ = target->handle(); }  // NOLINT: implicit on purpose
    Ref(T& target) : id_(target.handle()) {}                // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT: up-cast

    T* get() const {
        void* p = HandleTable::Resolve(id_);
        if (!p) return nullptr;
        if constexpr (kIsObject) {
            return static_cast<T*>(static_cast<SceneObject*>(p));
        } else {
            return static_cast<T*>(static_cast<Component*>(p));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    HandleId id() const { return id_; }
    // Builds a handle from a raw id; the caller has checked that the target is a T.
    static Ref FromId(HandleId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

private:
    HandleId id_{};
};

// Down-cast with a type check, done once (at load or on assignment), never per frame.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    U* p = r.get();
    if (!p) return {};
    if (dynamic_cast<T*>(p) == nullptr) return {};
    return Ref<T>::FromId(r.id());
}

}  // namespace parkade
