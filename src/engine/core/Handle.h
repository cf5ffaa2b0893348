#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Identifies a live engine object. A slot index plus the generation the slot had when the object
/// was registered; once the object is gone the slot's generation moves on and the id reads as none.
struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation

    bool operator==(const HandleId&) const = default;
};

class Component;
class Handled;

/// The one table of live handled objects. Single-threaded, like the rest of the engine.
class HandleTable {
public:
    static HandleId add(Handled* object);
    static void remove(HandleId id);
    /// The object for `id`, or nullptr when it has been removed or `id` is empty. Every read of a
    /// `Ref` comes here, so it is a bounds test and two loads. No slot ever has generation 0,
    /// so an empty id finds nothing.
    static Handled* lookup(HandleId id) {
        if (id.index >= slotCount_) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t liveCount();

private:
    struct Slot {
        Handled* object = nullptr;
        uint32_t generation = 1;
    };
    // Where the table's slots are now; Handle.cpp moves these whenever the slots grow.
    static inline const Slot* slots_ = nullptr;
    static inline size_t slotCount_ = 0;
    struct Table;
    static Table& table();
};

/// Base of everything a `Ref` can point at: scene objects and components. A copy gets its own
/// handle, so cloned templates never share identity with their original.
class Handled {
public:
    Handled() : id_(HandleTable::add(this)) {}
    Handled(const Handled&) : id_(HandleTable::add(this)) {}
    Handled& operator=(const Handled&) { return *this; }
    virtual ~Handled() { HandleTable::remove(id_); }

    HandleId handleId() const { return id_; }
    /// This as a component, or nullptr: a found handle is told apart without a cast.
    virtual Component* asComponent() { return nullptr; }

private:
    HandleId id_;
};

/// A checked reference. Reads as none once its target is removed, so it can never dangle.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handleId() : HandleId{}) {}
    Ref(T& target) : id_(target.handleId()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    /// The target, or nullptr when it is gone or was never set.
    T* get() const { return static_cast<T*>(HandleTable::lookup(id_)); }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    HandleId id() const { return id_; }
    /// For reflection: lets a copy remap references that point inside the copied tree.
    HandleId& idRef() { return id_; }

    void reset() { id_ = {}; }

private:
    HandleId id_;
};

/// Thrown when an empty or removed reference is used; the engine ends the calling step with it.
class NullReference;
[[noreturn]] void throwNullReference(const char* typeName);

template <class T>
T* Ref<T>::operator->() const {
    T* target = get();
    if (target == nullptr) {
        throwNullReference(typeid(T).name());
    }
    return target;
}

}  // namespace engine
