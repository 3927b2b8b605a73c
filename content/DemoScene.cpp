/*
 * Paints its own sprites pixel by pixel and assembles a scene from them with a camera, world
 * objects and a UI. Disc and RoundRect return RGBA pixmaps and are passed to MakeSprite inside
 * painter functions, while Spinner and Bouncer animate two of the objects. The button links UI and
 * world: a click looks up the Bouncer, makes it hop and writes its click count to the panel label.
 */
#include "content/DemoScene.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace {
// An anti-aliased disc with a soft highlight, enough to show the sprite path without the game's art.
Pixmap Disc(int w, int h, Color c) {
    // Four bytes per pixel, row after row; the cast to size_t comes first so that the product is
    // not computed in int.
    Pixmap p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    const float r = std::min(w, h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = x + 0.5f - w * 0.5f, dy = y + 0.5f - h * 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 over the last pixel of the radius: with r = 40, d = 39
            // gives 1, 39.5 gives 0.5 and 40 gives 0.
            const float cover = Clamp01(r - d);
            // The highlight peaks at a point shifted by 0.35 r towards lower x and y, and fades to
            // 0 at distance r from it.
            const float light = Clamp01(
                1.0f -
                std::sqrt((dx + r * 0.35f) * (dx + r * 0.35f) + (dy + r * 0.35f) * (dy + r * 0.35f)) / r);
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(255 * Clamp01(c.r + light * 0.6f));
            px[1] = static_cast<uint8_t>(255 * Clamp01(c.g + light * 0.6f));
            px[2] = static_cast<uint8_t>(255 * Clamp01(c.b + light * 0.6f));
            // Alpha alone carries the coverage; the colour channels are not multiplied by it.
            px[3] = static_cast<uint8_t>(255 * cover * c.a);
        }
    return p;
}

// Shades by the signed distance to a rounded rectangle. radiusFrac is a fraction of the shorter
// side, so the corners keep their proportion at any pixel size; 0.5 gives fully round ends.
Pixmap RoundRect(int w, int h, Color c, float radiusFrac) {
    Pixmap p{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
    const float rad = std::min(w, h) * radiusFrac;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance past the inner box that is left after taking the radius off each side;
            // negative means inside it. With w = 100 and rad = 20 the box reaches 30 from the
            // centre, so a pixel 49.5 away gives 19.5.
            const float qx = std::fabs(x + 0.5f - w * 0.5f) - (w * 0.5f - rad);
            const float qy = std::fabs(y + 0.5f - h * 0.5f) - (h * 0.5f - rad);
            const float out =
                std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
            // out measures corners and outer bands; the min term takes over where both distances
            // are negative. The pixel above, on the horizontal midline, gives 19.5 - 20 = -0.5.
            const float d = out + std::min(std::max(qx, qy), 0.0f) - rad;
            uint8_t* px = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(255 * c.r);
            px[1] = static_cast<uint8_t>(255 * c.g);
            px[2] = static_cast<uint8_t>(255 * c.b);
            // The edge is blended across one pixel: d = -0.5 keeps the full alpha, 0 keeps half
            // and 0.5 none.
            px[3] = static_cast<uint8_t>(255 * c.a * Clamp01(0.5f - d));
        }
    return p;
}

class Spinner : public Component {
public:
    float speed = 90;
    void Update() override { transform().Rotate(speed * Time::deltaTime); }
};

// Bobs its object up and down forever with a sequence; a click makes it jump.
class Bouncer : public Component {
public:
    int clicks = 0;
    void Start() override { StartSequence(Bob()); }
    void Jump() {
        ++clicks;
        StartSequence(Hop());
    }

private:
    Sequence Bob() {
        // Each frame sets the position from this starting point instead of adding to the last one,
        // so the bob does not drift. It swings 0.15 units each way, about once every 2.1 seconds.
        const Vec3 base = transform().localPosition;
        for (;;) {
            transform().localPosition =
                base + Vec3{0, 0.15f * std::sin(static_cast<float>(Time::time) * 3.0f), 0};
            co_await NextFrame();
        }
    }
    Sequence Hop() {
        // Growing by 2 per second, 1 to 1.4 takes about 0.2 s; the size then holds for 0.1 s and
        // snaps back. Hop touches just the scale, so Bob can go on moving the position meanwhile.
        for (float s = 1.0f; s < 1.4f; s += 2.0f * Time::deltaTime) {
            transform().localScale = {s, s, 1};
            co_await NextFrame();
        }
        co_await WaitSeconds(0.1f);
        transform().localScale = Vec3::One();
    }
};
}  // namespace

void BuildDemoScene() {
    GameObject* cam = CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Hex(0x141a2e);

    const Color colours[] = {Color::Hex(0xe84a5f), Color::Hex(0xf6c453), Color::Hex(0x4cbf7a),
                             Color::Hex(0x3d8bfd)};
    for (int i = 0; i < 4; ++i) {
        GameObject* o = CreateObject("Disc " + std::to_string(i));
        // Places the discs at x = -1.5, -0.5, 0.5 and 1.5, centred on 0.
        o->transform.localPosition = {-1.5f + i * 1.0f, 1.0f, 0};
        auto* sr = o->AddComponent<SpriteRenderer>();
        // Copied into the painter, which then does not refer to the local colour array.
        const Color c = colours[i];
        sr->sprite = MakeSprite("demo-disc" + std::to_string(i), {0.8f, 0.8f},
                                [c](int w, int h) { return Disc(w, h, c); });
        sr->sortingLayerName = "Marbles";
        // Just the last disc gets a Bouncer, and it is the one the button makes hop.
        if (i == 3) o->AddComponent<Bouncer>();
    }
    GameObject* square = CreateObject("Spinner");
    square->transform.localPosition = {0, -1.2f, 0};
    auto* sq = square->AddComponent<SpriteRenderer>();
    sq->sprite = MakeSprite("demo-square", {1.2f, 1.2f},
                            [](int w, int h) { return RoundRect(w, h, Color::Hex(0x8a7dff), 0.2f); });
    sq->sortingLayerName = "Board";
    square->AddComponent<Spinner>();

    GameObject* caption = CreateObject("World Label");
    caption->transform.localPosition = {0, 2.4f, 0};
    auto* tr = caption->AddComponent<TextRenderer>();
    tr->text = "Marble <size=0.2>engine</size> demo";
    tr->fontSize = 0.42f;
    tr->color = Color::Hex(0xf4f1de);

    GameObject* canvasObj = CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    GameObject* panel = CreateObject("Panel", &canvasObj->transform);
    auto* pr = panel->AddComponent<UIRect>();
    pr->Place({0.5f, 0.0f}, {0, 120}, {900, 320});
    auto* pi = panel->AddComponent<Image>();
    pi->sprite = MakeSprite("demo-panel", {900, 320},
                            [](int w, int h) { return RoundRect(w, h, Color::Hex(0x23304f, 0.92f), 0.18f); });
    GameObject* label = CreateObject("Panel Label", &panel->transform);
    auto* lr = label->AddComponent<UIRect>();
    lr->Place({0.5f, 1.0f}, {0, -30}, {860, 110});
    auto* l = label->AddComponent<Label>();
    l->text = "Press the button";
    l->fontSize = 56;
    GameObject* button = CreateObject("Demo.Jump", &panel->transform);
    auto* br = button->AddComponent<UIRect>();
    br->Place({0.5f, 0.0f}, {0, 40}, {420, 130});
    auto* bi = button->AddComponent<Image>();
    bi->sprite = MakeSprite("demo-button", {420, 130},
                            [](int w, int h) { return RoundRect(w, h, Color::Hex(0xf6c453), 0.5f); });
    GameObject* bl = CreateObject("Demo.Jump Label", &button->transform);
    bl->AddComponent<UIRect>()->Stretch();
    auto* btext = bl->AddComponent<Label>();
    btext->text = "JUMP";
    btext->fontSize = 64;
    btext->color = Color::Hex(0x141a2e);
    auto* b = button->AddComponent<Button>();
    // The handler outlives this function, so it keeps a Ref to the label and looks the Bouncer up
    // at each click. The count is read after Jump, so the first click shows 1.
    Ref<Label> labelRef(l);
    b->onClick = [labelRef]() mutable {
        auto* bouncer = FindFirst<Bouncer>();
        if (!bouncer) return;
        bouncer->Jump();
        if (labelRef) labelRef->text = "Clicks: " + std::to_string(bouncer->clicks);
    };
}
