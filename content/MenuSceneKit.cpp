#include "content/MenuSceneKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "content/UiKit.h"
#include "content/art/ArtKit.h"
#include "content/art/UiArt.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Raster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/CameraControl.h"
#include "screens/KeyboardButtons.h"
#include "screens/LevelRefusedNotice.h"
#include "screens/PanelFade.h"

using namespace ArtKit;

namespace {
struct Palette {
    unsigned top, bottom, glow1, glow2;
};

// The return after the switch serves a value outside the enum and repeats the HOME colours, so a
// palette always comes back.
Palette PaletteOf(MenuKit::Theme theme) {
    switch (theme) {
        case MenuKit::Theme::HOME:
            return {0x1b2456, 0x070a1c, 0x5a4fd8, 0x2fb5c9};
        case MenuKit::Theme::EARTH:
            return {0x1f3a24, 0x080f0a, 0x6fb04a, 0xc8a85a};
        case MenuKit::Theme::WATER:
            return {0x123a5c, 0x050d1c, 0x3aa0e8, 0x49e0d0};
        case MenuKit::Theme::AIR:
            return {0x2c3d5e, 0x0a0f1e, 0x9fc8ff, 0xe0e8ff};
        case MenuKit::Theme::FIRE:
            return {0x4a1a12, 0x120505, 0xff6a2a, 0xffc247};
        case MenuKit::Theme::STONE:
            return {0x262a3a, 0x08090f, 0x8a90b0, 0x5a4fd8};
    }
    return {0x1b2456, 0x070a1c, 0x5a4fd8, 0x2fb5c9};
}

// The backdrop's bokeh discs and sparkles are at fixed places, drawn from one sequence per theme, so every
// size shows the same picture.
uint32_t BackdropSeed(MenuKit::Theme theme) {
    return 0x9e3779b9u + static_cast<uint32_t>(theme) * 977u;
}
float NextOf(uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
}
constexpr int BOKEH_DISCS = 14;

struct Sparkle {
    Vec2 c;
    float rad, alpha;
};

Paint::Radial Vignette(float W) {
    return {{W / 2, 0.5f}, 0.95f, {{0.45f, Hex(0x000000, 0)}, {1, Hex(0x000000, 0.45f)}}, {W / 0.6f, 1}};
}

// The sparkles of a backdrop W wide and 1 high, which follow the bokeh discs in the sequence; `r` gives
// the pixel scale their least size is kept at.
std::vector<Sparkle> Sparkles(MenuKit::Theme theme, const Raster& r, float W) {
    uint32_t seed = BackdropSeed(theme);
    for (int i = 0; i < BOKEH_DISCS * 4; ++i)
        NextOf(seed);
    std::vector<Sparkle> out;
    for (int i = 0; i < 40; ++i) {
        const float x = NextOf(seed) * W, y = NextOf(seed);
        const float rad = r.AtLeastPx(0.001f + NextOf(seed) * 0.0018f, 0.7f);
        out.push_back({{x, y}, rad, 0.2f + NextOf(seed) * 0.35f});
    }
    return out;
}

// The backdrop into `r`: its soft light (gradient, pools, bokeh, vignette), with its fine sparkles when
// `sparkles`.
void PaintBackground(Raster& r, MenuKit::Theme theme, bool sparkles) {
    const Palette p = PaletteOf(theme);
    r.SetView(static_cast<float>(r.Height()));
    const float W = static_cast<float>(r.Width()) / static_cast<float>(r.Height());
    const Sdf::RoundRect all{{W / 2, 0.5f}, {W / 2 + 0.01f, 0.51f}, 0};
    r.Fill(all, Paint::Linear{
                    {0, 0},
                    {0, 1},
                    {{0, Hex(p.top)}, {0.55f, Mix(Hex(p.top), Hex(p.bottom), 0.6f)}, {1, Hex(p.bottom)}}});
    // Soft pools of light, like out-of-focus lamps behind glass.
    r.Fill(all, Paint::Radial{{W * 0.15f, 0.22f}, 0.55f, {{0, Hex(p.glow1, 0.32f)}, {1, Hex(p.glow1, 0)}}}, 1,
           Raster::Blend::ADD);
    r.Fill(all, Paint::Radial{{W * 0.9f, 0.62f}, 0.5f, {{0, Hex(p.glow2, 0.22f)}, {1, Hex(p.glow2, 0)}}}, 1,
           Raster::Blend::ADD);
    r.Fill(all, Paint::Radial{{W * 0.5f, 1.05f}, 0.45f, {{0, Hex(p.glow1, 0.18f)}, {1, Hex(p.glow1, 0)}}}, 1,
           Raster::Blend::ADD);
    uint32_t seed = BackdropSeed(theme);
    for (int i = 0; i < BOKEH_DISCS; ++i) {
        const float x = NextOf(seed) * W, y = NextOf(seed);
        const float rad = 0.02f + NextOf(seed) * 0.06f;
        const Color col = Hex(i % 2 ? p.glow1 : p.glow2, 0.05f + NextOf(seed) * 0.07f);
        r.SoftFill(Sdf::Circle{{x, y}, rad}, col, rad * 0.25f, 1, Raster::Blend::ADD);
    }
    if (sparkles)
        for (const Sparkle& k : Sparkles(theme, r, W))
            r.Glow(Sdf::Circle{k.c, k.rad}, Hex(0xffffff, k.alpha), k.rad * 2.5f, 1, Raster::Blend::ADD);
    // A gentle vignette keeps the eye in the middle.
    r.Fill(all, Vignette(W));
}

Pixmap DrawBackground(MenuKit::Theme theme, int w, int h) {
    if (w <= 0 || h <= 0) return Pixmap::Blank(std::max(w, 0), std::max(h, 0));
    Raster r(w, h);
    PaintBackground(r, theme, true);
    return r.ToPixmap();
}

Pixmap DrawDisc(Color top, Color bottom, int px) {
    if (px <= 0) return Pixmap::Blank(0, 0);
    // The name is qualified because Canvas is also the UI class whose FitScale is used further
    // down.
    Raster r = ArtKit::Canvas(px);
    const Sdf::Circle disc{{0.5f, 0.5f}, 0.42f};
    // The shadow is the same circle moved down by 0.03. It ends at 0.53 + 0.42 = 0.95, which
    // leaves room for its 0.03 of softness inside the unit square; a larger disc would have its
    // shadow cut off.
    r.SoftFill(Sdf::Circle{{0.5f, 0.53f}, 0.42f}, Hex(0x000000, 0.55f), 0.03f);
    r.Fill(disc, Paint::Linear{{0, 0.08f}, {0, 0.92f}, {{0, top}, {1, bottom}}});
    r.InnerGlow(disc,
                Paint::Linear{{0, 0.08f}, {0, 0.6f}, {{0, Hex(0xffffff, 0.45f)}, {1, Hex(0xffffff, 0.0f)}}},
                0.06f);
    r.Fill(Sdf::Stroke<Sdf::Circle>{disc, r.AtLeastPx(0.006f, 0.8f)}, Hex(0xffffff, 0.35f));
    return r.ToPixmap();
}

// Drawn with about 480 rows whatever the screen (half a 960-row window): a phone's 2532 rows would
// otherwise cost five times the drawing for detail the soft light does not have.
std::pair<int, int> ReducedSize(int w, int h) {
    const int divisor = std::max(2, static_cast<int>(std::lround(std::max(w, h) / 480.0)));
    return {std::max(1, w / divisor), std::max(1, h / divisor)};
}

Pixmap ReducedBackground(MenuKit::Theme theme, int w, int h) {
    const auto [rw, rh] = ReducedSize(w, h);
    return DrawBackground(theme, rw, rh);
}

// The page's backdrop for a w x h screen, the size of the reduced picture: its soft light drawn at half
// that size and stretched (it has no detail to lose), each sparkle drawn at full size in a canvas of its
// own and added over it. Within a few levels of 255 of the whole reduced picture (at a third of the size
// the bokeh discs soften, up to 5 levels), at half its cost, which was most of the splash's first frame
// on a slow phone.
Pixmap PageBackground(MenuKit::Theme theme, int w, int h) {
    const auto [rw, rh] = ReducedSize(w, h);
    Raster light(std::max(1, rw / 2), std::max(1, rh / 2));
    PaintBackground(light, theme, false);
    Pixmap out = light.ToPixmap().Resized(rw, rh);
    Raster measure(rw, 1);  // only for the sparkles' places and sizes at this picture's scale
    measure.SetView(static_cast<float>(rh));
    const float W = static_cast<float>(rw) / static_cast<float>(rh);
    const Paint::Radial vignette = Vignette(W);
    for (const Sparkle& k : Sparkles(theme, measure, W)) {
        const float scale = static_cast<float>(rh), reachPx = k.rad * 3.5f * scale + 2;
        const int x0 = std::max(0, static_cast<int>(std::floor(k.c.x * scale - reachPx)));
        const int y0 = std::max(0, static_cast<int>(std::floor(k.c.y * scale - reachPx)));
        const int x1 = std::min(rw, static_cast<int>(std::ceil(k.c.x * scale + reachPx)));
        const int y1 = std::min(rh, static_cast<int>(std::ceil(k.c.y * scale + reachPx)));
        if (x1 <= x0 || y1 <= y0) continue;
        Raster r(x1 - x0, y1 - y0);
        r.SetView(scale, {static_cast<float>(-x0), static_cast<float>(-y0)});
        // Dimmed by the vignette at its centre, as the vignette over it would dim it.
        r.Glow(Sdf::Circle{k.c, k.rad}, Hex(0xffffff, k.alpha * (1 - vignette(k.c).a)), k.rad * 2.5f, 1,
               Raster::Blend::ADD);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color c = r.PixelAt(x - x0, y - y0);
                uint8_t* d = out.At(x, y);
                const float add[3] = {c.r, c.g, c.b};
                for (int i = 0; i < 3; ++i)
                    d[i] = static_cast<uint8_t>(std::min(255L, d[i] + std::lround(add[i] * 255)));
            }
    }
    return out;
}

// The reduced picture smoothed up to the screen's size, so the screen gets an opaque picture of its own
// size, copied without scaling (the software renderer's fast path).
Pixmap ScreenBackground(MenuKit::Theme theme, int w, int h) {
    return ReducedBackground(theme, w, h).Resized(w, h);
}

using GlowTint = std::array<uint8_t, 4>;  // R, G, B, A
constexpr int GLOW_REDUCED_PX = 256;

// Clamping comes first because a value above 1 would wrap round in the byte. Rounding here, before
// both the key and the painting, means colours that share a key also share their exact pixels.
GlowTint ToGlowTint(Color tint) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255)); };
    return {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
}

// Packs red into the highest byte and alpha into the lowest: {255, 128, 0, 255} becomes ff8000ff.
// The casts come before the shifts because a plain byte would be promoted to a signed int, which a
// shift by 24 can overflow.
uint32_t GlowKey(const GlowTint& t) {
    return static_cast<uint32_t>(t[0]) << 24 | static_cast<uint32_t>(t[1]) << 16 |
           static_cast<uint32_t>(t[2]) << 8 | t[3];
}

// The background sprite of a screen w x h, drawn by `draw(picture, scale)` over the background picture
// whose pixels are `scale` screen pixels: the screen's own size, or (where the renderer stretches at
// no cost) the reduced picture, which spares a pass over every pixel of a phone's screen.
Sprite BackgroundSprite(std::string name, MenuKit::Theme theme,
                        const std::function<void(Pixmap&, float)>& over) {
    return MakeSoftSprite(
        std::move(name), {1, 1},
        [theme, over](int w, int h) {
            Pixmap p = ScreenBackground(theme, w, h);
            if (over) over(p, 1);
            return p;
        },
        [theme, over](int w, int h) {
            Pixmap p = PageBackground(theme, w, h);
            if (over) over(p, static_cast<float>(p.height) / static_cast<float>(h));
            return p;
        });
}

GameObject* BackgroundCanvas(Sprite s) {
    GameObject* canvas = UiKit::MakeCanvas("Background Canvas", "Background", -100);
    UiKit::AddImage(UiKit::Stretch("Background", canvas), std::move(s), Color::White(), false);
    return canvas;
}

// Scales all four channels, alpha included, by tint / 255. Adding 127 rounds to the nearest value:
// 200 under a tint of 128 gives 25727 / 255 = 100, and a tint of 255 leaves a channel unchanged.
Pixmap TintedGlow(const GlowTint& tint, int px) {
    Pixmap p = DrawGlowOrb(px);
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k)
            p.rgba[i + k] = static_cast<uint8_t>((p.rgba[i + k] * tint[k] + 127) / 255);
    return p;
}
}  // namespace

namespace MenuKit {
// STONE and FUN both end in the default and share the stone theme; HOME belongs to no element and
// is never returned.
Theme ThemeOf(ElementTypes element) {
    switch (element) {
        case ElementTypes::EARTH:
            return Theme::EARTH;
        case ElementTypes::WATER:
            return Theme::WATER;
        case ElementTypes::AIR:
            return Theme::AIR;
        case ElementTypes::FIRE:
            return Theme::FIRE;
        default:
            return Theme::STONE;
    }
}

Color AccentOf(ElementTypes element) {
    switch (element) {
        case ElementTypes::EARTH:
            return Hex(0x9ad66b);
        case ElementTypes::WATER:
            return Hex(0x6cc8ff);
        case ElementTypes::AIR:
            return Hex(0xdde8ff);
        case ElementTypes::FIRE:
            return Hex(0xffa347);
        case ElementTypes::STONE:
            return Hex(0xc9cbe0);
        case ElementTypes::FUN:
            return Hex(0xff7ad9);
    }
    return Color::White();
}

// The table is indexed by the enum's value, so its order must follow ElementTypes. A value out of
// range gives an empty text, never a null pointer.
const char* DisplayName(ElementTypes element) {
    static const char* const names[] = {"EARTH", "WATER", "AIR", "FIRE", "STONE", "FUN"};
    const int i = static_cast<int>(element);
    return i >= 0 && i < ELEMENT_TYPES_COUNT ? names[i] : "";
}

GameObject* MenuCamera() {
    GameObject* camObj = CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    // The view is twice this, 10 world units high. MENU_WORLD_TO_CANVAS is derived from the same
    // constant, 1920 / 10 = 192, so UI placed over world art relies on the camera using it.
    cam->orthographicSize = MENU_CAMERA_HALF_HEIGHT;
    cam->backgroundColor = Hex(0x070a1c);
    camObj->AddComponent<CameraControl>();
    return camObj;
}

Pixmap BackgroundPicture(Theme theme, int w, int h) {
    return ScreenBackground(theme, w, h);
}

Pixmap ReducedBackgroundPicture(Theme theme, int w, int h) {
    return ReducedBackground(theme, w, h);
}

Pixmap PageBackgroundPicture(Theme theme, int w, int h) {
    return PageBackground(theme, w, h);
}

GameObject* MenuBackground(Theme theme) {
    return BackgroundCanvas(
        BackgroundSprite("menu-background" + std::to_string(static_cast<int>(theme)), theme, {}));
}

GameObject* MenuBackgroundWithGlow(Theme theme, Color tint, Vec2 offset, float size) {
    const GlowTint rgba = ToGlowTint(tint);
    char name[96];
    std::snprintf(name, sizeof name, "menu-background%d-glow-%08x-%g,%g,%g", static_cast<int>(theme),
                  GlowKey(rgba), offset.x, offset.y, size);
    return BackgroundCanvas(BackgroundSprite(name, theme, [rgba, offset, size](Pixmap& p, float scale) {
        const float f = Canvas::FitScale({p.width / scale, p.height / scale}) * scale;
        const int px = static_cast<int>(std::lround(size * f));
        const float cx = p.width * 0.5f + offset.x * f,
                    cy = p.height * 0.5f - offset.y * f;  // canvas y grows upwards
        p.BlendOver(TintedGlow(rgba, px), static_cast<int>(std::lround(cx - px * 0.5f)),
                    static_cast<int>(std::lround(cy - px * 0.5f)));
    }));
}

void MenuFadeCurtain() {
    GameObject* fadeCanvas = UiKit::MakeCanvas("Fade Canvas", "UI Front", 1000);
    GameObject* curtain = UiKit::Stretch("Fade Curtain", fadeCanvas);
    // The fade component sits on the canvas but the image on its child, so the image has to be
    // handed over. It has no sprite, just plain black.
    auto* fade = fadeCanvas->AddComponent<PanelFade>();
    fade->imageFade = Ref<Image>(UiKit::AddImage(curtain, nullptr, Color::Black(), true));
}

KeyboardButtons* MenuKeys(Button* back, std::function<Button*()> defaultFocus,
                          const std::vector<std::pair<GameObject*, Button*>>& dialogs) {
    GameObject* canvas = UiKit::MakeCanvas("Keys Canvas", "UI", 0);
    auto* keys = canvas->AddComponent<KeyboardButtons>();
    keys->walkAll = true;
    keys->defaultFocus = std::move(defaultFocus);
    if (back) keys->backButtons = {Ref<Button>(back)};
    for (const auto& [panel, close] : dialogs)
        keys->dialogs.push_back({Ref<GameObject>(panel), {Ref<Button>(close)}, {Ref<Button>(close)}});
    GameObject* frame = UiKit::Stretch("Key Focus Frame", canvas, -22);
    static Sprite frameSprite =
        MakeSprite("key-focus-frame", {1, 1}, [](int w, int h) { return DrawFocusFrame(w, h); });
    UiKit::AddImage(frame, frameSprite, Color::White(), false);
    frame->SetActive(false);
    keys->focusFrame = Ref<GameObject>(frame);
    return keys;
}

void AddLevelRefusedNotice(GameObject* canvas, float bottom, float width) {
    GameObject* line = UiKit::Element("Level Refused Notice", canvas, {0.5f, 0}, {0, bottom}, {width, 90});
    Label* l = MenuTitle(canvas, "Level Refused Notice Text", "", {0.5f, 0}, {0, bottom}, {width, 90}, 44,
                         Color::Hex(0xffb3ba));
    l->bold = false;
    auto* notice = line->AddComponent<LevelRefusedNotice>();
    notice->label = Ref<Label>(l);
}

GameObject* DialogPlate(GameObject* canvas, const std::string& name, Vec2 size, GameObject** root) {
    *root = UiKit::Stretch(name, canvas);
    UiKit::AddDim(*root, 0.72f);
    GameObject* plate = UiKit::Element(name + " Panel", *root, {0.5f, 0.5f}, {0, 0}, size);
    UiKit::AddImage(plate, UiKit::PanelSprite());
    (*root)->SetActive(false);
    return plate;
}

Label* MenuTitle(GameObject* parent, const std::string& name, const std::string& text, Vec2 anchor,
                 Vec2 offset, Vec2 size, float fontSize, Color color) {
    GameObject* t = UiKit::Element(name, parent, anchor, offset, size);
    Label* l = UiKit::AddLabel(t, text, fontSize, color);
    l->outlineColor = Color{0, 0, 0, 0.55f};
    return l;
}

Sprite ElementSprite(ElementTypes element) {
    static Sprite cache[ELEMENT_TYPES_COUNT];
    // The element indexes the cache unchecked, so it must be one of the ELEMENT_TYPES_COUNT real
    // values.
    Sprite& s = cache[static_cast<int>(element)];
    if (!s)
        s = MakeSprite("menu-element" + std::to_string(static_cast<int>(element)), {1, 1},
                       [element](int w, int h) { return DrawElementIcon(element, std::min(w, h)); });
    return s;
}

// Works on its own copy and leaves alpha alone, so the outline survives. At brightness 0.45 a
// pixel of 200, 100, 50 weighs 124.5 and becomes 56, 56, 60: blue gets 8% more for a cool grey.
// That extra can pass 255 on bright pixels, hence the second clamp.
Pixmap Greyed(Pixmap p, float brightness) {
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        const float g = (0.3f * p.rgba[i] + 0.59f * p.rgba[i + 1] + 0.11f * p.rgba[i + 2]) * brightness;
        const auto v = static_cast<uint8_t>(std::clamp(g, 0.0f, 255.0f));
        p.rgba[i] = v;
        p.rgba[i + 1] = v;
        p.rgba[i + 2] = static_cast<uint8_t>(std::clamp(g * 1.08f, 0.0f, 255.0f));
    }
    return p;
}

Sprite ElementLockedSprite(ElementTypes element) {
    static Sprite cache[ELEMENT_TYPES_COUNT];
    Sprite& s = cache[static_cast<int>(element)];
    if (!s)
        s = MakeSprite("menu-element-locked" + std::to_string(static_cast<int>(element)), {1, 1},
                       [element](int w, int h) {
                           const int px = std::min(w, h);
                           Pixmap out = Greyed(DrawElementIcon(element, px), 0.45f);
                           // A lock in a dark badge, low on the emblem.
                           const int badge = px * 2 / 5;
                           const Pixmap disc = DrawDisc(Hex(0x3a4258), Hex(0x151a28), badge);
                           // For px = 200 the badge is 80 wide and goes to x 60, y 200 - 80 - 14 =
                           // 106, leaving a small gap below it.
                           out.BlendOver(disc, (px - badge) / 2, px - badge - px / 14);
                           Pixmap lock = DrawIcon(Icon::LOCK, badge * 3 / 5);
                           // Only the colour is replaced; the icon's alpha carries its shape and
                           // soft edges.
                           for (size_t i = 0; i + 3 < lock.rgba.size(); i += 4) {
                               lock.rgba[i] = 0xc8;
                               lock.rgba[i + 1] = 0xd0;
                               lock.rgba[i + 2] = 0xe0;
                           }
                           // Centres the lock on the badge by its real size: 48 pixels high in a
                           // badge of 80 starts 16 below the badge's top.
                           out.BlendOver(lock, (px - lock.width) / 2,
                                         px - badge - px / 14 + (badge - lock.height) / 2);
                           return out;
                       });
    return s;
}

Sprite GlowSprite(Color tint) {
    // The tint is drawn into the picture: a modulated copy is the software renderer's slow path, and
    // a glow is large.
    const GlowTint rgba = ToGlowTint(tint);
    static std::map<uint32_t, Sprite> cache;
    Sprite& s = cache[GlowKey(rgba)];
    if (!s) {
        char name[32];
        std::snprintf(name, sizeof name, "menu-glow-%08x", GlowKey(rgba));
        // Soft light: where stretching is free it is drawn at most GLOW_REDUCED_PX wide.
        s = MakeSoftSprite(
            name, {1, 1}, [rgba](int w, int h) { return TintedGlow(rgba, std::min(w, h)); },
            [rgba](int w, int h) {
                return TintedGlow(rgba, std::min({w, h, GLOW_REDUCED_PX}));
            });
    }
    return s;
}

Sprite HandSprite() {
    static Sprite s =
        MakeSprite("menu-hand", {1, 1}, [](int w, int h) { return DrawPointingHand(std::min(w, h)); });
    return s;
}

Sprite DiscSprite(Color top, Color bottom) {
    return MakeSprite("menu-disc", {1, 1},
                      [top, bottom](int w, int h) { return DrawDisc(top, bottom, std::min(w, h)); });
}

Sprite SoundSwitchSprite(bool on) {
    static Sprite sprites[2];
    // Each state has its own slot, so switching back and forth makes no new sprites.
    Sprite& s = sprites[on ? 1 : 0];
    if (!s)
        s = MakeSprite(on ? "menu-sound-on" : "menu-sound-off", {1, 1}, [on](int w, int h) {
            const int px = std::min(w, h);
            Pixmap out = DrawDisc(Hex(0x3f8cff), Hex(0x1d3fa8), px);
            const Pixmap glyph = DrawIcon(on ? Icon::SOUND_ON : Icon::SOUND_OFF, px * 11 / 20);
            out.BlendOver(glyph, (px - glyph.width) / 2, (px - glyph.height) / 2);
            return out;
        });
    return s;
}
}  // namespace MenuKit
