/*
 * Gathers a snapshot of the running game as JSON and can write it to a file. Providers sit in a
 * name-keyed table shared by registration and building. Each build reads the current runtime,
 * walks the UI once for buttons and once for labels, adds the camera mapping if there is a main
 * camera, then calls the providers.
 */
#include "engine/Dump.h"

#include <fstream>
#include <map>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace {
struct Registered {
    Dump::Section section;
    bool keepNull = false;
};
// Created on first use, so a provider can register even during static initialisation.
std::map<std::string, Registered>& Sections() {
    static std::map<std::string, Registered> sections;
    return sections;
}
}  // namespace

namespace Dump {
// Registering a name again replaces its earlier provider and keepNull flag.
void Register(const std::string& name, Section section, bool keepNull) {
    Sections()[name] = {std::move(section), keepNull};
}
void Unregister(const std::string& name) {
    Sections().erase(name);
}

nlohmann::json Build() {
    Runtime& rt = Runtime::Current();
    nlohmann::json out;
    out["scene"] = rt.ActiveSceneIndex();
    out["frame"] = Time::frameCount;
    nlohmann::json ui = nlohmann::json::array();
    rt.Renderer().WalkUi([&](GameObject& o, const UiFrame& f) {
        if (auto* b = o.GetComponent<Button>(); b && b->enabled) {
            const Rect r = f.Screen();
            ui.push_back(
                {{"name", o.name}, {"rect", {r.x, r.y, r.w, r.h}}, {"interactable", b->interactable}});
        }
    });
    out["ui"] = std::move(ui);
    nlohmann::json labels = nlohmann::json::array();
    rt.Renderer().WalkUi([&](GameObject& o, const UiFrame& f) {
        if (auto* l = o.GetComponent<Label>(); l && l->enabled) {
            const Rect r = f.Screen();
            nlohmann::json text = nullptr;
            // A text rectangle of zero width leaves the value null instead of an array.
            if (const Rect t = l->TextRect(rt.Renderer().Text(), f); t.w > 0) text = {t.x, t.y, t.w, t.h};
            labels.push_back({{"name", o.name},
                              {"text", TextLayout::PlainText(l->text)},
                              {"rect", {r.x, r.y, r.w, r.h}},
                              {"textRect", text}});
        }
    });
    out["labels"] = std::move(labels);
    // How world units map to screen pixels, so a driver outside the process can aim at world objects.
    if (Camera* cam = Camera::Main()) {
        const Vec2 o = cam->WorldToScreenPoint({0, 0, 0});
        const Vec2 u = cam->WorldToScreenPoint({1, 1, 0});
        // The unit is a difference of two projected points: origin (400, 300) and (448, 252) give
        // (48, -48).
        out["camera"] = {{"origin", {o.x, o.y}}, {"unit", {u.x - o.x, u.y - o.y}}};
    }
    // Providers run in name order and last, so one named like a built-in key overwrites it. They
    // must not unregister themselves here, as that would invalidate the iteration.
    for (auto& [name, registered] : Sections()) {
        nlohmann::json v = registered.section();
        if (!v.is_null() || registered.keepNull) out[name] = std::move(v);
    }
    return out;
}

// The file is opened, and emptied, before the state is built; `error` may be null.
bool Write(const std::string& path, std::string* error) {
    std::ofstream f(path);
    if (!f) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    f << Build().dump(1) << '\n';
    return static_cast<bool>(f);
}
}  // namespace Dump
