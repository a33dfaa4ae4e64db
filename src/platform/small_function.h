#pragma once
// A callable like std::function that keeps its target inside itself when it fits, so a
// lambda holding a few references (a NodeRef, `this`, a value or two) is stored without a
// heap allocation. std::function only does so for trivially copyable targets of two
// pointers, which a lambda holding a shared or weak pointer never is. A larger target still
// works; it is then kept on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace qm {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    SmallFunction(F&& f) {  // NOLINT(google-explicit-constructor): a drop-in for std::function
        using Target = std::decay_t<F>;
        if constexpr (std::is_constructible_v<bool, const Target&>) {
            if (!static_cast<bool>(f)) return;  // an empty std::function or a null pointer
        }
        if constexpr (kInline<Target>) {
            ::new (static_cast<void*>(buffer_)) Target(std::forward<F>(f));
        } else {
            *reinterpret_cast<Target**>(buffer_) = new Target(std::forward<F>(f));
        }
        ops_ = &kOps<Target>;
    }

    SmallFunction(const SmallFunction& other) {
        if (other.ops_) other.ops_->copy(buffer_, other.buffer_);
        ops_ = other.ops_;
    }
    SmallFunction(SmallFunction&& other) noexcept {
        if (other.ops_) other.ops_->move(buffer_, other.buffer_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) *this = SmallFunction(other);
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.ops_) other.ops_->move(buffer_, other.buffer_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(const_cast<unsigned char*>(buffer_), std::forward<Args>(args)...);
    }

private:
    template <class Target>
    static constexpr bool kInline = sizeof(Target) <= Capacity &&
                                    alignof(Target) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<Target>;

    struct Ops {
        R (*invoke)(void* self, Args&&... args);
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* self) noexcept;
    };

    template <class Target>
    static Target& Get(void* self) {
        if constexpr (kInline<Target>) {
            return *std::launder(reinterpret_cast<Target*>(self));
        } else {
            return **reinterpret_cast<Target**>(self);
        }
    }

    template <class Target>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R {
            return std::invoke(Get<Target>(self), std::forward<Args>(args)...);
        },
        [](void* to, const void* from) {
            const Target& source = Get<Target>(const_cast<void*>(from));
            if constexpr (kInline<Target>) {
                ::new (to) Target(source);
            } else {
                *reinterpret_cast<Target**>(to) = new Target(source);
            }
        },
        [](void* to, void* from) noexcept {
            if constexpr (kInline<Target>) {
                Target& source = Get<Target>(from);
                ::new (to) Target(std::move(source));
                source.~Target();
            } else {
                *reinterpret_cast<Target**>(to) = *reinterpret_cast<Target**>(from);
            }
        },
        [](void* self) noexcept {
            if constexpr (kInline<Target>) {
                Get<Target>(self).~Target();
            } else {
                delete *reinterpret_cast<Target**>(self);
            }
        },
    };

    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(buffer_);
    }

    alignas(std::max_align_t) unsigned char buffer_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace qm
