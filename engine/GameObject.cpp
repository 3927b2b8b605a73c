/*
 * Ties an object's components to the runtime and ends the life tokens that Refs watch. Attach
 * takes ownership of a component before it reports it to the current Runtime. The free functions
 * at the end hand creating, destroying and finding to that same runtime.
 */
#include "engine/GameObject.h"

#include "engine/Runtime.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() {
    // Refs share these tokens, so a Ref that outlives the object reads empty instead of returning
    // a dangling pointer.
    token->alive = false;
    for (auto& c : components)
        c->token->alive = false;
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->Parent())
        if (!t->Owner().active) return false;
    return true;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner = this;
    Component* raw = c.get();
    components.push_back(std::move(c));
    Runtime::Current().OnComponentAdded(raw);
}

bool GameObject::SendMessage(const std::string& message) {
    // HandleMessage stands left of the ||, so later components still get the message after one has
    // handled it.
    bool handled = false;
    // Handlers may add components: index, do not iterate.
    for (size_t i = 0; i < components.size(); ++i)
        handled = components[i]->HandleMessage(message) || handled;
    return handled;
}

void GameObject::OnParentChanged() {
    if (Runtime* rt = Runtime::Instance()) rt->OnObjectReparented(this);
}

GameObject* CreateObject(std::string name, Transform* parent) {
    return Runtime::Current().CreateObject(std::move(name), parent);
}
GameObject* Instantiate(const Template& t, Vec3 position, float rotation, Transform* parent) {
    return Runtime::Current().Instantiate(t, position, rotation, parent);
}
void Destroy(GameObject* object, float delay) {
    Runtime::Current().Destroy(object, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    Runtime::Current().DontDestroyOnLoad(object);
}
GameObject* FindObject(const std::string& name) {
    return Runtime::Current().FindObject(name);
}
