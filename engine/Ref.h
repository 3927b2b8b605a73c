#pragma once
// Ref<T>: a weak reference to an engine object (a GameObject or a Component). It reads empty from the
// moment its object is destroyed (marked), well before the memory is freed at the end of the frame.
#include <memory>

// Shared by an object and every Ref to it; the object clears `alive` when it is destroyed.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), token(object ? object->LifeTokenOf() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Raw()), token(other.Token()) {}

    T* Get() const { return token && token->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() { *this = Ref(); }

    T* Raw() const { return ptr; }
    const std::shared_ptr<LifeToken>& Token() const { return token; }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> token;
};
