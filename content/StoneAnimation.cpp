/*
 * Builds the object tree of the stone's creation and drives it from one function of time. The
 * template's builder makes orbs, bolts, flash, stone and sparks, all invisible or idle, and then
 * hands weak handles to the Animator's Create state. That state recomputes every position, scale
 * and alpha from t alone, so no motion is accumulated between frames. Its keyframes send messages
 * by name to the root, where the sounds, the spark burst and the completion are handled.
 */
#include "content/StoneAnimation.h"

#include <array>
#include <cmath>

#include "content/GameScene.h"
#include "content/art/UiArt.h"
#include "core/Constants.h"
#include "engine/Animator.h"
#include "engine/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Raster.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/StoneCreator.h"

namespace {
// Seconds. It is both the length of the Create state and the time of its Complete keyframe, so the
// two stay equal when it changes.
constexpr float LENGTH = 4.4f;
const Vec3 CENTRE{BOARD_ANCHOR_X + 4.5f * AreaConstants::PIXEL, BOARD_ANCHOR_Y + 4.5f * AreaConstants::PIXEL,
                  0};
// Indexed by orb number, like the emblems, whose index is cast to ElementTypes; the order here
// must follow that enumeration.
const std::array<Color, 4> ELEMENT_GLOW{Color::Hex(0x8bd16a), Color::Hex(0x4fb4ff), Color::Hex(0xdff4ff),
                                        Color::Hex(0xff7a3d)};

// Smooth start and stop: 0.25 gives 0.156, 0.5 gives 0.5. The clamp lets callers pass times before
// the start or after the end of a phase and get exactly 0 or 1.
float Ease(float u) {
    u = Clamp01(u);
    return u * u * (3 - 2 * u);
}

// A jagged bolt of light from left to right across the picture.
Pixmap DrawBolt(int w, int h) {
    Raster r(w, h);
    // One unit is the picture's height, so y runs from 0 to 1 and x from 0 to the aspect ratio,
    // and the bolt keeps its proportions at any resolution.
    r.SetView(static_cast<float>(h));
    const float width = static_cast<float>(w) / h;
    Vec2 prev{0.02f, 0.5f};
    // A fixed seed gives the same bolt at every drawing; the unsigned arithmetic below may wrap,
    // which is well defined.
    uint32_t seed = 7;
    for (int i = 1; i <= 9; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Ten bits become a value from 0 to 1, then an offset within 0.275 either way, so the
        // inner points stay between 0.225 and 0.775 of the height.
        const float jitter = (static_cast<float>((seed >> 8) & 1023) / 1023.0f - 0.5f) * 0.55f;
        // The ninth point returns to mid-height, where the first one began, so both ends of the
        // bolt lie on its axis and can meet the orbs' centres.
        const Vec2 next{width * i / 9.0f - 0.02f, i == 9 ? 0.5f : 0.5f + jitter};
        r.Glow(Sdf::Capsule{prev, next, 0.03f}, Color::Hex(0x9fd8ff, 0.9f), 0.22f);
        r.Fill(Sdf::Capsule{prev, next, 0.035f}, Color::White());
        prev = next;
    }
    return r.ToPixmap();
}

// Everything shares the "Marbles" layer, so order alone decides the stacking: orbs 30, emblems 31,
// bolts 32, stone 35, flash 40, sparks 41.
SpriteRenderer* AddSprite(GameObject& o, Sprite s, int order, Color c = Color::White()) {
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayerName = "Marbles";
    r->sortingOrder = order;
    r->color = c;
    return r;
}
}  // namespace

Template StoneCreateTemplate() {
    return Template{
        "Stone Create", [](GameObject& root) {
            // Static sprites are made on the first build and shared by every later one.
            static Sprite orb = MakeSprite("glow-orb", {1.1f, 1.1f},
                                           [](int w, int h) { return DrawGlowOrb(std::max(w, h)); });
            static Sprite bolt = MakeSprite("bolt", {1.2f, 0.35f}, DrawBolt);
            static std::array<Sprite, 6> emblems;
            for (int e = 0; e < 6; ++e)
                if (!emblems[static_cast<size_t>(e)]) {
                    // Captured by value below, since the generator may run after this loop has
                    // ended.
                    const auto element = static_cast<ElementTypes>(e);
                    emblems[static_cast<size_t>(e)] = MakeSprite(
                        "emblem" + std::to_string(e), {0.62f, 0.62f},
                        [element](int w, int h) { return DrawElementIcon(element, std::max(w, h)); });
                }
            // With the root on the centre, the children's local positions are plain offsets from
            // it, and the orbits below can circle around zero.
            root.transform.SetPosition(CENTRE);
            auto* audio = root.AddComponent<AudioSource>();
            audio->SetVolume(0.8f);
            auto* creator = root.AddComponent<StoneCreator>();
            AudioSystem& sounds = Runtime::Current().Audio();
            creator->clips = {sounds.Clip("stone_orb_move"), sounds.Clip("stone_electric"),
                              sounds.Clip("stone_explosion")};

            // The animation keeps these handles rather than raw pointers and tests them each
            // frame, so a destroyed piece is skipped.
            std::array<Ref<GameObject>, 4> orbs, bolts;
            for (int i = 0; i < 4; ++i) {
                GameObject* o = CreateObject("Stone Orb " + std::to_string(i), &root.transform);
                AddSprite(*o, orb, 30, ELEMENT_GLOW[static_cast<size_t>(i)].WithAlpha(0));
                // Must remain the orb's first child: the animation finds it with GetChild(0) to
                // fade it together with the orb.
                GameObject* emblem = CreateObject("Stone Orb Emblem", &o->transform);
                AddSprite(*emblem, emblems[static_cast<size_t>(i)], 31, Color::White().WithAlpha(0));
                orbs[static_cast<size_t>(i)] = Ref<GameObject>(o);
                GameObject* b = CreateObject("Stone Bolt " + std::to_string(i), &root.transform);
                AddSprite(*b, bolt, 32, Color::White().WithAlpha(0));
                bolts[static_cast<size_t>(i)] = Ref<GameObject>(b);
            }
            GameObject* flash = CreateObject("Stone Flash", &root.transform);
            AddSprite(*flash, orb, 40, Color::White().WithAlpha(0));
            GameObject* stone = CreateObject("Stone", &root.transform);
            AddSprite(
                *stone,
                MakeSprite("emblem-stone-big", {1.6f, 1.6f},
                           [](int w, int h) { return DrawElementIcon(ElementTypes::STONE, std::max(w, h)); }),
                35, Color::White().WithAlpha(0));
            auto* burst = CreateObject("Stone Burst", &root.transform)->AddComponent<ParticleSystem>();
            burst->sprite = MakeSprite("stone-spark", {0.3f, 0.3f},
                                       [](int w, int h) { return DrawGlowOrb(std::max(w, h)); });
            burst->speedMin = 1.2f;
            burst->speedMax = 3.2f;
            burst->lifetimeMin = 0.6f;
            burst->lifetimeMax = 1.3f;
            burst->gravity = {0, -0.8f, 0};
            burst->startColor = Color::Hex(0xfff1c1);
            burst->endColor = Color::Hex(0xff8a3d, 0);
            burst->sortingLayerName = "Marbles";
            burst->sortingOrder = 41;
            Ref<ParticleSystem> burstRef(burst);
            // The name must match the "Burst" keyframe below, which is what triggers the 70
            // sparks.
            creator->RegisterMessage("Burst", [burstRef] {
                if (burstRef) burstRef->Emit(70);
            });

            Ref<GameObject> flashRef(flash), stoneRef(stone);
            auto* anim = root.AddComponent<Animator>();
            // Idle has no sampling function and no keyframes, so the pieces keep the zero alpha
            // they were built with.
            anim->AddState({"Idle", 0, false, nullptr, {}});
            anim->AddState(
                {"Create",
                 LENGTH,
                 false,
                 [orbs, bolts, flashRef, stoneRef](GameObject&, float t) {
                     for (int i = 0; i < 4; ++i) {
                         GameObject* o = orbs[static_cast<size_t>(i)].Get();
                         if (!o) continue;
                         // Drawn in from the board's corners, circling ever closer, swallowed at 2.6 s.
                         const float gather = Ease(t / 1.5f);
                         // The first factor shrinks the orbit from 2.1 to 0.62 in 1.5 s, the
                         // second closes it from 2.2 s to 2.6 s. At 0.75 s the radius is 1.36, at
                         // 2.4 s it is 0.31.
                         const float radius = Lerp(2.1f, 0.62f, gather) * (1.0f - Ease((t - 2.2f) / 0.4f));
                         // Orbs start on the diagonals, a quarter turn apart. The turning speed is
                         // 0.6 + t radians a second, so they spin up: by 2 s each has turned 3.2
                         // radians.
                         const float angle = 0.785f + i * 1.5708f + t * (0.6f + t * 0.5f);
                         o->transform.localPosition = {std::cos(angle) * radius, std::sin(angle) * radius, 0};
                         // Fades in over 0.3 s and out between 2.5 s and 2.65 s, around the moment
                         // the orbs meet.
                         const float alpha = Clamp01(t / 0.3f) * (1.0f - Clamp01((t - 2.5f) / 0.15f));
                         if (auto* sr = o->GetComponent<SpriteRenderer>()) sr->color.a = alpha;
                         if (o->transform.ChildCount() > 0)
                             if (auto* em = o->transform.GetChild(0)->Owner().GetComponent<SpriteRenderer>())
                                 em->color.a = alpha;
                         GameObject* b = bolts[static_cast<size_t>(i)].Get();
                         if (!b) continue;
                         // The discharge: bolts from orb to orb, flickering.
                         const float next = 0.785f + ((i + 1) % 4) * 1.5708f + t * (0.6f + t * 0.5f);
                         const Vec3 p0 = o->transform.localPosition;
                         // The neighbour's place is worked out from its angle, because for the
                         // first three orbs the next one has not been moved yet this frame. The
                         // modulo joins orb 3 back to orb 0.
                         const Vec3 p1{std::cos(next) * radius, std::sin(next) * radius, 0};
                         b->transform.localPosition = (p0 + p1) * 0.5f;
                         b->transform.localRotation = std::atan2(p1.y - p0.y, p1.x - p0.x) * 57.29578f;
                         // The bolt sprite is 1.2 units wide, so this scale makes it span the gap
                         // exactly: at radius 0.62 neighbours are 0.88 apart and the scale is
                         // 0.73.
                         const float len = Distance(p0, p1) / 1.2f;
                         b->transform.localScale = {len, 1, 1};
                         // About 23 flickers a second, lit for 65% of each. The 0.37 shift per
                         // bolt keeps them out of step: at 2 s bolt 0 is dark while bolt 1 is lit.
                         const bool on =
                             t > 1.55f && t < 2.55f && std::fmod(t * 23.0f + i * 0.37f, 1.0f) > 0.35f;
                         if (auto* sr = b->GetComponent<SpriteRenderer>()) sr->color.a = on ? 1.0f : 0.0f;
                     }
                     if (GameObject* f = flashRef.Get()) {
                         const float u = Clamp01((t - 2.55f) / 0.7f);
                         // Zero until the flash begins, then it jumps to 0.4 and grows to 4.4
                         // while its alpha falls from 1 to 0.
                         const float s = u > 0 ? 0.4f + 4.0f * Ease(u) : 0.0f;
                         f->transform.localScale = {s, s, 1};
                         if (auto* sr = f->GetComponent<SpriteRenderer>())
                             sr->color.a = u > 0 ? 1.0f - u : 0.0f;
                     }
                     if (GameObject* st = stoneRef.Get()) {
                         const float u = Clamp01((t - 2.75f) / 0.55f);
                         // An overshoot that peaks at 1.18 at 3.2 s and settles back to 1 at 3.65
                         // s. Growth itself ends at 3.3 s, when the stone is about 1.17 times its
                         // final size.
                         const float over = 1.0f + 0.18f * std::sin(Clamp01((t - 2.75f) / 0.9f) * 3.14159f);
                         const float s = Ease(u) * over;
                         st->transform.localScale = {s, s, 1};
                         st->transform.localRotation = 8.0f * std::sin(t * 2.0f);
                         // Fully opaque halfway through the growth, at about 3.03 s.
                         if (auto* sr = st->GetComponent<SpriteRenderer>()) sr->color.a = Clamp01(u * 2);
                     }
                 },
                 {{0.05f, "SoundOrbMove"},
                  {1.55f, "SoundElectric"},
                  {2.55f, "SoundExplosion"},
                  {2.6f, "Burst"},
                  {LENGTH, "Complete"}}});
            anim->AddTransition({"Idle", "Create", "IsStart", true, false});
        }};
}
