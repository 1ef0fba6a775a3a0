#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 112>
class SmallFunction;

// A callable kept inside the object up to Capacity bytes (a tween's callbacks: a few
// pointers, a vector or two and a getter and setter), so making one allocates nothing;
// a larger one goes to the heap, as std::function does past 16 bytes. Move-only.
template <class R, class... Args, size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}  // NOLINT: as std::function
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction(F&& f) {  // NOLINT: converts as std::function does
        if constexpr (Inline<D>()) {
            ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
            invoke_ = [](void* self, Args... args) -> R {
                return (*static_cast<D*>(self))(std::forward<Args>(args)...);
            };
            manage_ = [](void* self, void* to) {
                if (to) ::new (to) D(std::move(*static_cast<D*>(self)));
                static_cast<D*>(self)->~D();
            };
        } else {
            ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(f)));
            invoke_ = [](void* self, Args... args) -> R {
                return (**static_cast<D**>(self))(std::forward<Args>(args)...);
            };
            manage_ = [](void* self, void* to) {
                if (to)
                    ::new (to) D*(*static_cast<D**>(self));
                else
                    delete *static_cast<D**>(self);
            };
        }
    }
    SmallFunction(SmallFunction&& other) noexcept { Take(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return invoke_ != nullptr; }
    R operator()(Args... args) { return invoke_(buffer_, std::forward<Args>(args)...); }

    void Reset() {
        if (manage_) manage_(buffer_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    template <class D>
    static constexpr bool Inline() {
        // Moving is not required to be noexcept: a handle's copy (Ref in checked builds) is
        // not marked so, though it does not throw.
        return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t);
    }
    void Take(SmallFunction& other) {
        if (!other.invoke_) return;
        other.manage_(other.buffer_, buffer_);
        invoke_ = other.invoke_;
        manage_ = other.manage_;
        other.invoke_ = nullptr;
        other.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    // Moves the callable into `to` and ends it here; with `to` null, only ends it.
    void (*manage_)(void* self, void* to) = nullptr;
};

}  // namespace engine
