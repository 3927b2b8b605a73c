#pragma once
// A scene object: name, tag, active flag, transform and components. The runtime owns every object
// (per scene, or in the persistent set after DontDestroyOnLoad); everyone else observes through raw
// pointers for the current call or Ref<GameObject> when the reference is kept.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

class GameObject {
public:
    explicit GameObject(std::string objectName);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;
    std::string tag;
    Transform transform{this};

    bool ActiveSelf() const { return active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value) { active = value; }
    bool IsDestroyed() const { return !token->alive; }
    int SceneId() const { return sceneId; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }

    // This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Calls the handler registered under `message` on every component of this object.
    bool SendMessage(const std::string& message);

    const std::shared_ptr<LifeToken>& LifeTokenOf() const { return token; }
    void OnParentChanged();

private:
    friend class Runtime;
    template <class T>
    static void CollectInChildren(const GameObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.active) return;
        for (const auto& c : o.components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (const Transform* child : o.transform.Children())
            CollectInChildren<T>(child->Owner(), includeInactive, out);
    }
    void Attach(std::unique_ptr<Component> c);

    std::vector<std::unique_ptr<Component>> components;
    std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
    bool active = true;
    int sceneId = 0;
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

// A template ("prefab"): a name and the steps that give a fresh object its components and children.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Object services of the running runtime.
GameObject* CreateObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 position = {}, float rotation = 0,
                        Transform* parent = nullptr);
// Destruction is deferred to the end of the frame; with a delay, after that many seconds of frame time.
// Children go with their parent. Safe to call twice.
void Destroy(GameObject* object, float delay = 0);
void DontDestroyOnLoad(GameObject* object);
GameObject* FindObject(const std::string& name);  // first active object with that name
