#pragma once
// A behaviour attached to a GameObject. Lifecycle, as the runtime drives it:
//  - Awake: once, when the component is created. During scene building and template instantiation it is
//    deferred until the whole scene (or the whole instance, children included) exists, so siblings and
//    other objects of the scene can be looked up here. Awakes run in creation order.
//  - Start: once, in the first frame in which the object is active, before any Update of that frame.
//    Components created during a frame's Update are started in the next frame.
//  - Update: every frame while the object is active in the hierarchy and the component is enabled.
//  - OnDestroy: when the object is destroyed, at the end of the frame, children before their parent.
// Sequences started here belong to this component: they pause while the object is inactive and are
// destroyed, never resumed, once the object is destroyed.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Sequence.h"

class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    bool enabled = true;
    bool IsAlive() const { return token->alive; }

    template <class T>
    T* GetComponent() const;

    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    int RunningSequences() const { return sequences.Count(); }
    // Calls fn after `delay` seconds of frame time, unless this component is gone by then.
    void Invoke(float delay, std::function<void()> fn);

    // Operations that animation events and SendMessage may call by name.
    void RegisterMessage(std::string name, std::function<void()> handler);
    bool HandleMessage(const std::string& name);

    const std::shared_ptr<LifeToken>& LifeTokenOf() const { return token; }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner = nullptr;
    std::shared_ptr<LifeToken> token = std::make_shared<LifeToken>();
    SequenceRunner sequences;
    std::vector<std::pair<std::string, std::function<void()>>> messages;
    bool awoken = false;
    bool started = false;
};
