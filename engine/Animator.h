#pragma once
// A small animation state machine. Clips are made in code: a length, a sample function called with the
// clip's local time every frame, and keyframe events that call an operation of the object by name
// (GameObject::SendMessage). Transitions fire on bool and trigger parameters or when a clip ends.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::function<void(GameObject&, float time)> sample;
    std::vector<std::pair<float, std::string>> events;  // (time, message)
};

struct AnimatorTransition {
    std::string from;  // "" = any state
    std::string to;
    std::string parameter;  // a bool or trigger parameter; "" = none
    bool value = true;      // for bools
    bool atEnd = false;     // only once the clip has played to its end
};

class Animator : public Component {
public:
    float speed = 1;  // clip seconds per second of frame time

    void AddState(AnimationClip clip);
    void AddTransition(AnimatorTransition t);
    void SetDefaultState(const std::string& name);

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasTrigger(const std::string& name) const;

    const std::string& CurrentState() const { return current; }
    float StateTime() const { return time; }
    void Play(const std::string& state);

    void Update() override;

private:
    void Enter(const std::string& state);
    std::map<std::string, AnimationClip> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool> bools;
    std::map<std::string, bool> triggers;
    std::string current;
    float time = 0;
    bool ended = false;
};
