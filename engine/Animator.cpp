/*
 * Plays one clip at a time: an update advances the clip's time, samples it, fires the events it
 * passed, then takes at most one transition. Entering a state restarts the time, samples at 0 and
 * fires the events due at 0 straight away. Events run synchronously and may switch the state
 * halfway through an update, so the current state is checked again around them.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

void Animator::AddState(AnimationClip clip) {
    // Events that fall in the same frame must still fire in time order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::string name = clip.name;
    states[name] = std::move(clip);
    // The first clip added starts at once, so its time-0 events fire during this call.
    if (current.empty()) Enter(name);
}

void Animator::AddTransition(AnimatorTransition t) {
    transitions.push_back(std::move(t));
}
void Animator::SetDefaultState(const std::string& name) {
    Enter(name);
}
void Animator::SetBool(const std::string& name, bool value) {
    bools[name] = value;
}
bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}
void Animator::SetTrigger(const std::string& name) {
    triggers[name] = true;
}
void Animator::ResetTrigger(const std::string& name) {
    triggers[name] = false;
}
bool Animator::HasTrigger(const std::string& name) const {
    auto it = triggers.find(name);
    return it != triggers.end() && it->second;
}

void Animator::Play(const std::string& state) {
    Enter(state);
}

// An unknown name still becomes current; Update then does nothing, transitions included, until
// that clip is added or another state is entered.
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
    time += Time::deltaTime * speed;
    // A copy, because an event handler may call Play and overwrite `current`.
    const std::string state = current;
    // Fires the events in (after, upTo] in time order; one may change the state, which ends this pass.
    const auto fire = [&](float after, float upTo) {
        for (auto& [at, msg] : clip.events)
            if (at > after && at <= upTo && current == state) gameObject().SendMessage(msg);
        return current == state;
    };
    if (clip.loop && clip.length > 0) {
        // Each pass fires its events once: the rest of the pass in progress, then every pass begun,
        // events at time 0 included (they mark the start of a pass).
        float from = before;
        // With length 1, time 0.9 and a step of 0.3, this fires (0.9, 1], wraps to about 0.2,
        // fires the events at 0, and leaves (0, 0.2] for after the loop.
        while (time >= clip.length) {
            if (!fire(from, clip.length)) return;
            time -= clip.length;
            from = 0;
            // The lower bound is exclusive, so starting from 0 would miss events at exactly 0.
            if (!fire(std::numeric_limits<float>::lowest(), 0.0f)) return;
        }
        if (clip.sample) clip.sample(gameObject(), time);
        if (!fire(from, time)) return;
    } else {
        // Clamping makes the last sample land exactly on the clip's end. A looping clip without a
        // positive length also comes here and ends, where the wrapping loop would never finish.
        const float t = std::min(time, clip.length);
        if (!ended) {
            if (clip.sample) clip.sample(gameObject(), t);
            if (!fire(before, t)) return;
            if (time >= clip.length) ended = true;
        }
    }
    if (clip.length > 0 && !ended) Runtime::Current().RequestRedraw();
    for (auto& tr : transitions) {
        if (!tr.from.empty() && tr.from != current) continue;
        // Without this, an any-state transition on a bool that stays true would restart its own
        // target every frame.
        if (tr.to == current && tr.from.empty()) continue;
        if (tr.atEnd && !ended) continue;
        bool ok = true;
        if (!tr.parameter.empty()) {
            // An entry in `triggers`, even a false one, makes the name a trigger; otherwise it is
            // read as a bool, and an unset bool counts as false.
            if (triggers.count(tr.parameter))
                ok = triggers[tr.parameter];
            else
                ok = GetBool(tr.parameter) == tr.value;
        }
        if (!ok) continue;
        // Cleared before Enter, so an event fired on entry can set the trigger again.
        if (!tr.parameter.empty() && triggers.count(tr.parameter)) triggers[tr.parameter] = false;
        Enter(tr.to);
        break;
    }
}
