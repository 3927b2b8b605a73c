#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

void Animator::AddState(AnimationClip clip) {
    const std::string name = clip.name;
    states[name] = std::move(clip);
    if (current.empty()) Enter(name);
}

void Animator::AddTransition(AnimatorTransition t) { transitions.push_back(std::move(t)); }
void Animator::SetDefaultState(const std::string& name) { Enter(name); }
void Animator::SetBool(const std::string& name, bool value) { bools[name] = value; }
bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}
void Animator::SetTrigger(const std::string& name) { triggers[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers[name] = false; }
bool Animator::HasTrigger(const std::string& name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::Enter(const std::string& state) {
    current = state;
    time = 0;
    ended = false;
    auto it = states.find(state);
    if (it != states.end()) {
        if (it->second.sample) it->second.sample(gameObject(), 0);
        for (auto& [at, msg] : it->second.events)
            if (at <= 0) gameObject().SendMessage(msg);
    }
}

void Animator::Update() {
    auto it = states.find(current);
    if (it == states.end()) return;
    AnimationClip& clip = it->second;
    const float before = time;
    time += Time::deltaTime;
    if (clip.loop && clip.length > 0) {
        while (time >= clip.length) {
            for (auto& [at, msg] : clip.events)
                if (at > before && at <= clip.length) gameObject().SendMessage(msg);
            time -= clip.length;
        }
        if (clip.sample) clip.sample(gameObject(), time);
        for (auto& [at, msg] : clip.events)
            if (at > 0 && at <= time && (at > before || time < before)) gameObject().SendMessage(msg);
    } else {
        const float t = std::min(time, clip.length);
        if (!ended) {
            if (clip.sample) clip.sample(gameObject(), t);
            // Events fire in time order; one may change the state, which ends this clip's pass.
            const std::string state = current;
            for (auto& [at, msg] : clip.events)
                if (at > before && at <= t && current == state) gameObject().SendMessage(msg);
            if (current != state) return;
            if (time >= clip.length) ended = true;
        }
    }
    if (clip.length > 0 && !ended) Runtime::Current().RequestRedraw();
    for (auto& tr : transitions) {
        if (!tr.from.empty() && tr.from != current) continue;
        if (tr.to == current && tr.from.empty()) continue;
        if (tr.atEnd && !ended) continue;
        bool ok = true;
        if (!tr.parameter.empty()) {
            if (triggers.count(tr.parameter))
                ok = triggers[tr.parameter];
            else
                ok = GetBool(tr.parameter) == tr.value;
        }
        if (!ok) continue;
        if (!tr.parameter.empty() && triggers.count(tr.parameter)) triggers[tr.parameter] = false;
        Enter(tr.to);
        break;
    }
}
