#pragma once
// Base of the components of which at most one lives at a time, reached through a static Instance():
// the screen managers and the long-lived controls. The first to wake claims the slot; one created while
// another lives destroys its own object; one destroyed (alone or with its scene) reads as absent, so the
// next one to wake claims the slot again. The long-lived ones also survive scene loads.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

template <class T>
class SingleInstance : public Component {
public:
    static T* Instance() { return instance.Get(); }

protected:
    // First thing in Awake. False when another live T holds the slot: this object is then being destroyed.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (T* other = instance.Get(); other && other != self) {
            Destroy(&gameObject());
            return false;
        }
        instance = Ref<T>(self);
        return true;
    }
    // ClaimInstance for the long-lived ones: the one that holds the slot survives scene loads.
    bool ClaimLongLivedInstance() {
        if (!ClaimInstance()) return false;
        DontDestroyOnLoad(&gameObject());
        return true;
    }

private:
    static inline Ref<T> instance;
};
