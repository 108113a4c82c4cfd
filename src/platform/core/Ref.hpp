#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

// Anything a Ref can point at: scene objects, transforms and components. Each one holds a slot in
// a table; destroying it bumps the slot's generation, so every Ref to it reads as absent after.
class Referable {
public:
    Referable();
    // A copy is a new identity with its own slot.
    Referable(const Referable&);
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable();

private:
    friend class RefBase;
    std::uint32_t _slot;
    std::uint32_t _generation;
};

// Untyped core of Ref: a slot and a generation, never a pointer that can dangle.
class RefBase {
public:
    RefBase() noexcept { Track(); }
    explicit RefBase(const Referable* target) noexcept;
    RefBase(const RefBase& other) noexcept : _slot(other._slot), _generation(other._generation) {
        Track();
    }
    RefBase& operator=(const RefBase& other) noexcept = default;
    ~RefBase() { Untrack(); }

    // The live target, or nullptr when none was set or it has been destroyed.
    Referable* Resolve() const noexcept;
    void Reset() noexcept { _slot = _generation = 0; }

    friend bool operator==(const RefBase& a, const RefBase& b) noexcept {
        return a.Resolve() == b.Resolve();
    }

private:
    friend class CloneScope;
    // While a template is being copied every Ref that comes to life is tracked, so that the
    // copy's references into the template can be pointed at the copy's own objects.
    void Track() noexcept;
    void Untrack() noexcept;
    void Retarget(const Referable* target) noexcept;

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// A handle to a scene object, transform or component that reads as absent (nullptr, false) once
// its target is destroyed. This is how components keep references to each other.
template <class T> class Ref : public RefBase {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* target) noexcept : RefBase(Upcast(target)) {}
    Ref(T& target) noexcept : RefBase(Upcast(&target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    noexcept : RefBase(other) {}

    T* Get() const noexcept {
        if constexpr (std::is_base_of_v<Referable, T>) {
            return static_cast<T*>(Resolve());
        } else {
            return dynamic_cast<T*>(Resolve());
        }
    }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Resolve() != nullptr; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }

private:
    static const Referable* Upcast(const T* target) noexcept {
        if constexpr (std::is_base_of_v<Referable, T>) {
            return target;
        } else {
            return dynamic_cast<const Referable*>(target);
        }
    }
};

} // namespace platform
