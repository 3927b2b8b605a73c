#pragma once
// Test components for the engine tests: a Probe writes every lifecycle call it receives into a shared
// journal as "label:Hook" and can run a hook of the test's own at each call.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(Journal* journalOut, std::string probeLabel) : journal(journalOut), label(std::move(probeLabel)) {}

    std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;
    int updates = 0;

    void Awake() override { Note("Awake", onAwake); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* hook, const std::function<void(Probe&)>& extra) {
        if (journal) journal->push_back(label + ":" + hook);
        if (extra) extra(*this);
    }
    Journal* journal;
    std::string label;
};

// An object named `name` carrying a Probe labelled with the same name.
inline Probe* AddProbe(Journal& journal, const std::string& name, Transform* parent = nullptr) {
    return CreateObject(name, parent)->AddComponent<Probe>(&journal, name);
}

// The journal lines that end in `hook`, in order.
inline std::vector<std::string> Only(const Journal& journal, const std::string& hook) {
    std::vector<std::string> out;
    const std::string suffix = ":" + hook;
    for (const auto& line : journal)
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line.substr(0, line.size() - suffix.size()));
    return out;
}
