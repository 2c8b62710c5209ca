// Identity of engine objects and the weak reference `Ref<T>` that never dangles.
//
// Every object owns a small shared token. Destroying an object (the moment it is marked)
// clears the token's alive flag; freeing it clears the pointer. A Ref holds the token, so a
// stale Ref reads as none forever: a new object built at the same address gets a new token
// and can never revive an old reference. Reaching through a Ref that reads as none (-> or *)
// throws std::logic_error naming the type; get() and the bool test are the way to ask.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Object;
class TypeInfo;

namespace Detail {
// Throws the error of a Ref reached through while it reads as none: "Ref<Game::Foo>: the
// object is destroyed". The type is named as registered when it is, else as C++ names it.
[[noreturn]] void ThrowNoneRef(const TypeInfo* registered, const std::type_info& type, bool everSet);
}  // namespace Detail

struct ObjectToken {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment the object is marked for destruction.
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<ObjectToken>& token() const { return token_; }

protected:
    friend class Runtime;
    friend class GameObject;
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<ObjectToken> token_;
};

// Reads as the object (seen as T, which may be an interface the object implements) while the
// object lives, and as none once it is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>
    Ref(U* object) {
        if (object) {
            token_ = object->token();
            ptr_ = object;
        }
    }
    template <class U>
        requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*>
    Ref(U& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : token_(other.token_), ptr_(other.ptr_) {}

    T* get() const { return token_ && token_->alive && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    // Two refs are equal when they read as the same live object, or both read as none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T& Checked() const {
        if (T* p = get()) return *p;
        Detail::ThrowNoneRef(RegisteredType(), typeid(T), token_ != nullptr);
    }
    static const TypeInfo* RegisteredType() {
        using U = std::remove_cv_t<T>;
        if constexpr (requires { { U::StaticType() } -> std::same_as<const TypeInfo&>; }) return &U::StaticType();
        else return nullptr;
    }
    std::shared_ptr<ObjectToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace Engine
