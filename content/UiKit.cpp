/*
 * Creates the objects and components that screens are assembled from. Element and Stretch make a
 * child with a UIRect, AddImage and AddLabel put content on it, and MakeButton combines all four.
 * Sprites are made once and shared, with colour applied per Image, so one button picture serves
 * buttons of every face colour.
 */
#include "content/UiKit.h"

#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace UiKit {
GameObject* MakeCanvas(const std::string& name, const std::string& layer, int order) {
    GameObject* o = CreateObject(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingLayerName = layer;
    c->sortingOrder = order;
    return o;
}

GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject* o = CreateObject(name, parent ? &parent->transform : nullptr);
    o->AddComponent<UIRect>()->Place(anchor, offset, size);
    return o;
}

GameObject* Stretch(const std::string& name, GameObject* parent, float inset) {
    GameObject* o = CreateObject(name, parent ? &parent->transform : nullptr);
    o->AddComponent<UIRect>()->Stretch(inset);
    return o;
}

GameObject* Column(const std::string& name, GameObject* canvas) {
    GameObject* o = CreateObject(name, &canvas->transform);
    auto* rect = o->AddComponent<UIRect>();
    // Both x anchors sit at the middle, so sizeDelta.x is the width itself. The y anchors span the
    // parent, so a sizeDelta.y of 0 means its full height.
    rect->anchorMin = {0.5f, 0};
    rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {Canvas::REFERENCE.x, 0};
    return o;
}

Image* AddImage(GameObject* o, Sprite sprite, Color color, bool raycast) {
    auto* img = o->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

Label* AddLabel(GameObject* o, const std::string& text, float fontSize, Color color) {
    auto* l = o->AddComponent<Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->color = color;
    l->fit = true;  // every caption, title and panel text stays inside its box
    return l;
}

Sprite IconSprite(Icon icon) {
    static std::map<int, Sprite> cache;
    // Looking up a new icon inserts an empty sprite, and the reference lets the line below fill
    // that cache entry in place.
    Sprite& s = cache[static_cast<int>(icon)];
    if (!s)
        s = MakeSprite("icon" + std::to_string(static_cast<int>(icon)), {1, 1},
                       [icon](int w, int h) { return DrawIcon(icon, std::min(w, h)); });
    return s;
}

Sprite PanelSprite() {
    static Sprite s = MakeSprite("panel", {1, 1}, [](int w, int h) { return DrawPanel(w, h); });
    return s;
}

Sprite ButtonSprite(bool highlighted) {
    static Sprite plain = MakeSprite("button", {1, 1}, [](int w, int h) { return DrawButton(w, h, false); });
    static Sprite lit = MakeSprite("button-lit", {1, 1}, [](int w, int h) { return DrawButton(w, h, true); });
    return highlighted ? lit : plain;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                   std::function<void()> onClick, const std::string& caption, int icon, Color face) {
    GameObject* o = Element(name, parent, anchor, offset, size);
    AddImage(o, ButtonSprite(false), face);
    auto* b = o->AddComponent<Button>();
    b->onClick = std::move(onClick);
    const float h = size.y;
    if (icon >= 0) {
        // With a caption the glyph moves to the left end, and without one it is centred. At a
        // height of 160 it is 89.6 square and, beside a caption, starts 48 from the left edge.
        const bool withText = !caption.empty();
        const Vec2 iconAnchor = withText ? Vec2{0, 0.5f} : Vec2{0.5f, 0.5f};
        const Vec2 iconOffset = withText ? Vec2{h * 0.3f, 0} : Vec2{0, 0};
        GameObject* glyph = Element(name + " Icon", o, iconAnchor, iconOffset, {h * 0.56f, h * 0.56f});
        if (withText) glyph->GetComponent<UIRect>()->pivot = {0, 0.5f};
        AddImage(glyph, IconSprite(static_cast<Icon>(icon)), Color::White(), false);
    }
    if (!caption.empty()) {
        // Clear of the rounded ends (and of the glyph, when there is one).
        GameObject* text = Stretch(name + " Label", o);
        auto* r = text->GetComponent<UIRect>();
        // Narrows the stretched label and shifts it past the glyph. A 560 x 160 button with an
        // icon gets a label 384 wide, moved 56 to the right: it starts at 144, just beyond the
        // glyph's end at 137.6. Without an icon it only loses 64 in width and stays centred.
        r->sizeDelta = {icon >= 0 ? -h * 1.1f : -h * 0.4f, 0};
        r->anchoredPosition = {icon >= 0 ? h * 0.35f : 0, 0};
        AddLabel(text, caption, h * 0.42f);
    }
    return b;
}

Image* AddDim(GameObject* o, float alpha) {
    return AddImage(o, nullptr, Color{0.02f, 0.03f, 0.08f, alpha}, true);
}
}  // namespace UiKit
