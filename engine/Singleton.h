#pragma once
// Find-or-create access to one long-lived component of type T. Under a lock of its own, Instance()
// returns, in turn: the instance already held if it is still alive; the first active T in the loaded
// scenes; or a new object named "<T> (Singleton)" carrying a new T, kept alive across scene loads.
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"

std::string TypeNameOf(const std::type_info& type);

template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        std::lock_guard lock(mutex);
        if (T* held = instance.Get()) return held;
        if (T* found = FindFirst<T>()) {
            instance = Ref<T>(found);
            return found;
        }
        GameObject* obj = CreateObject(TypeNameOf(typeid(T)) + " (Singleton)");
        T* created = obj->AddComponent<T>();
        DontDestroyOnLoad(obj);
        instance = Ref<T>(created);
        return created;
    }
    static bool Exists() { return static_cast<bool>(instance); }

private:
    static inline Ref<T> instance;
    static inline std::mutex mutex;
};

// Per-scene managers reached through a static Instance: a second live copy destroys its own object.
// Returns false when `self` lost (its object is being destroyed).
template <class T>
bool ClaimInstance(Ref<T>& slot, T* self) {
    if (T* other = slot.Get(); other && other != self) {
        Destroy(&self->gameObject());
        return false;
    }
    slot = Ref<T>(self);
    return true;
}
