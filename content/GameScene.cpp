/*
 * Builds the game screen out of objects and piece templates. The helpers in the anonymous
 * namespace mostly return a Template: a name plus a function that gives a GameObject its sprite,
 * components and draw order. BuildGameScene stores these templates in the controller's components,
 * so pieces are described here rather than placed. Launch options pass through one file-level
 * variable, which SetGameSceneOptions must fill before BuildGameScene copies it into GameControl.
 * On the "Marbles" layer the draw orders form one scale: trail -1, marble 0, marker 2, queue
 * number 6, nest spark 20.
 */
#include "content/GameScene.h"

#include <array>

#include "board/AreaControl.h"
#include "board/AreaCreator.h"
#include "board/InputControl.h"
#include "board/KeyboardControl.h"
#include "board/Marble.h"
#include "board/MarbleDragDrop.h"
#include "board/MarbleMovement.h"
#include "board/MarbleTrail.h"
#include "board/MirrorFactory.h"
#include "board/MirrorWormHole.h"
#include "board/Nest.h"
#include "board/QueueControl.h"
#include "board/RunClock.h"
#include "board/ScaleItem.h"
#include "board/SolutionControl.h"
#include "content/GameHud.h"
#include "content/Persistent.h"
#include "content/StoneAnimation.h"
#include "content/art/BoardArt.h"
#include "content/art/MarbleStyle.h"
#include "content/art/UiArt.h"
#include "core/Constants.h"
#include "engine/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "flow/GameControl.h"
#include "flow/MarkerColorChanger.h"
#include "flow/PieceCardControl.h"
#include "flow/TutorialControl.h"
#include "rules/MirrorKinds.h"
#include "screens/CameraControl.h"
#include "screens/FailureMark.h"

using AreaConstants::PIXEL;

namespace {
// Survives from one build to the next: each BuildGameScene reads these values until
// SetGameSceneOptions replaces the whole struct. If nothing sets them, the struct's defaults
// apply.
GameSceneOptions sceneOptions;

constexpr Vec2 CELL{PIXEL, PIXEL};

// Adapts a painter that takes one pixel size to MakeSprite's width and height. The larger side is
// used, so a 63 by 64 request is drawn at 64. The painter is captured by value and does not depend
// on the caller's copy staying alive.
Sprite CellSprite(const std::string& name, const std::function<Pixmap(int)>& draw) {
    return MakeSprite(name, CELL, [draw](int w, int h) { return draw(std::max(w, h)); });
}

// The returned renderer belongs to the object it was added to. Callers that keep it wrap it in a
// Ref, as the difficulty badge does.
SpriteRenderer* AddSprite(GameObject& o, Sprite s, const char* layer, int order = 0) {
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
}

Sprite TraceSprite() {
    // Created on the first call and shared afterwards by the marble trails and the failure mark.
    static Sprite s = MakeSprite("trace-bar", {1, 0.2f}, DrawTraceBar);
    return s;
}

Template MarbleTemplate(int colour) {
    Sprite sprite =
        CellSprite("marble" + std::to_string(colour), [colour](int px) { return DrawMarble(colour, px); });
    // The lambda runs for an object to be filled, after this function has returned, so it captures
    // the colour and the finished sprite by value.
    return Template{"Marble " + std::to_string(colour), [colour, sprite](GameObject& o) {
                        o.tag = "Marble";
                        AddSprite(o, sprite, "Marbles");
                        o.AddComponent<CircleCollider2D>()->radius = 0.22f;
                        auto* m = o.AddComponent<Marble>();
                        m->MARBLE_INDEX = colour;
                        // The target is the colour code minus 40, so code 43 gives 3. Renumbering
                        // the marble colours shifts each target with them.
                        m->TARGET_NEST_INDEX = colour - 40;
                        o.AddComponent<MarbleDragDrop>();
                        o.AddComponent<MarbleMovement>();
                        o.AddComponent<ScaleItem>();
                        // The trail, drawn behind the marble: as wide as the marble in flight at its head,
                        // lighter than the marble so that it reads on the dark board.
                        auto* trail = o.AddComponent<LineRenderer>();
                        trail->sprite = TraceSprite();
                        trail->sortingLayerName = "Marbles";
                        trail->sortingOrder = -1;
                        // Moves each channel 30 percent of the way to white: 0.5 becomes 0.65.
                        const Color c = Lerp(MarbleStyle::For(colour).base, Color::White(), 0.3f);
                        // The start is the tail, transparent and 0.04 wide; the end is the head at
                        // the marble, nearly opaque and 0.13 wide. Swapping the pairs would turn
                        // the trail round.
                        trail->startColor = c.WithAlpha(0);
                        trail->endColor = c.WithAlpha(0.95f);
                        trail->startWidth = 0.04f;
                        trail->endWidth = 0.13f;
                        o.AddComponent<MarbleTrail>();
                    }};
}

Template NestEffectTemplate() {
    // Static, so the lambda below can use it without a capture and each nest's effect shares one
    // picture.
    static Sprite spark =
        MakeSprite("spark", {0.22f, 0.22f}, [](int w, int h) { return DrawSpark(std::max(w, h)); });
    return Template{"Nest Effect", [](GameObject& o) {
                        auto* p = o.AddComponent<ParticleSystem>();
                        p->sprite = spark;
                        // One burst of 16 sparks, each living 0.45 to 0.9 seconds. The end colour
                        // has alpha 0, so a spark fades out instead of vanishing at full strength.
                        p->burstOnStart = 16;
                        p->lifetimeMin = 0.45f;
                        p->lifetimeMax = 0.9f;
                        p->speedMin = 0.6f;
                        p->speedMax = 1.6f;
                        p->gravity = {0, -0.6f, 0};
                        p->startColor = Color::Hex(0xfff3c4);
                        p->endColor = Color::Hex(0xffb347, 0);
                        p->sortingLayerName = "Marbles";
                        p->sortingOrder = 20;
                    }};
}

Template NestTemplate(int code) {
    Sprite sprite = CellSprite("nest" + std::to_string(code), [code](int px) { return DrawNest(code, px); });
    // Only the picture depends on the code here; the code itself is not stored on the Nest
    // component.
    return Template{"Nest " + std::to_string(code), [sprite](GameObject& o) {
                        AddSprite(o, sprite, "Items");
                        o.AddComponent<Nest>()->nestEffect = NestEffectTemplate();
                        o.AddComponent<ScaleItem>();
                    }};
}

Sprite MirrorSprite(int kind) {
    return CellSprite("mirror" + std::to_string(kind), [kind](int px) { return DrawMirror(kind, px); });
}

// The start-up refuses a kind without a factory, so every kind here has one.
Template MirrorTemplate(int kind, const MirrorPictureOf& pictureOf) {
    // The picture comes through pictureOf, so the template and the factory draw on the same set of
    // sprites.
    Sprite sprite = pictureOf(kind);
    // Looked up once per template, not once per mirror placed.
    const MirrorFactory factory = FindMirrorFactory(kind);
    return Template{"Mirror " + std::to_string(kind), [sprite, factory, pictureOf](GameObject& o) {
                        AddSprite(o, sprite, "Items", 1);
                        // The factory adds what is particular to the kind. It also receives
                        // pictureOf, which lets it ask for the picture of a kind other than its
                        // own.
                        if (factory) factory(o, pictureOf);
                        o.AddComponent<ScaleItem>();
                    }};
}

Template QueueNumberTemplate() {
    static Sprite pill =
        MakeSprite("queue-pill", {0.36f, 0.32f}, [](int w, int h) { return DrawQueueLabel(w, h); });
    return Template{"Queue Number", [](GameObject& o) {
                        auto* t = o.AddComponent<TextRenderer>();
                        t->fontSize = 0.24f;
                        t->bold = true;
                        t->color = Color::Hex(0xfdf6e3);
                        t->sortingLayerName = "Marbles";
                        t->sortingOrder = 6;
                        t->background = pill;
                    }};
}

Template MarkerTemplate(bool vertical) {
    Sprite sprite = CellSprite(vertical ? "markerV" : "markerH",
                               [vertical](int px) { return vertical ? DrawMarkerV(px) : DrawMarkerH(px); });
    // The two orientations differ only in name and picture; layer, order and components are the
    // same.
    return Template{vertical ? "Marker V" : "Marker H", [sprite](GameObject& o) {
                        AddSprite(o, sprite, "Marbles", 2);
                        o.AddComponent<MarkerColorChanger>();
                    }};
}
}  // namespace

void SetGameSceneOptions(const GameSceneOptions& options) {
    sceneOptions = options;
}

// Objects are created before the components that refer to them: the anchors before AreaControl,
// the key focus before KeyboardControl, and TutorialControl before the HUD. Keep that order when
// adding parts.
void BuildGameScene() {
    EnsurePersistentObjects();

    GameObject* camObj = CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = CAMERA_HALF_HEIGHT;
    cam->backgroundColor = Color::Hex(0x10162b);
    camObj->AddComponent<CameraControl>();

    // Board picture and the marble row's slots.
    const Vec3 anchor{BOARD_ANCHOR_X, BOARD_ANCHOR_Y, 0};
    GameObject* board = CreateObject("Board");
    // The anchor is the centre of cell (0, 0) and the last of ten cells is centred 9 cells further
    // on, so the middle lies at 4.5. A picture 10 cells wide then covers -0.5 to 9.5, the outer
    // edges of the outer cells.
    board->transform.localPosition = anchor + Vec3{4.5f * PIXEL, 4.5f * PIXEL, 0};
    AddSprite(*board,
              MakeBandedSprite("board", {10 * PIXEL, 10 * PIXEL},
                               [](int w, int h) { return BoardBands(std::max(w, h)); }),
              "Board");
    Sprite slot = CellSprite("slot", [](int px) { return DrawSlot(px); });
    const Vec3 rowAnchor{ROW_ANCHOR_X, ROW_ANCHOR_Y, 0};
    for (int i = 0; i < AreaConstants::MARBLE_AREA_LENGHT; ++i) {
        GameObject* s = CreateObject("Row Slot " + std::to_string(i));
        // Slots are one cell apart with slot 0 on the row anchor, so slot 3 sits three cells to
        // its right.
        s->transform.localPosition = rowAnchor + Vec3{i * PIXEL, 0, 0};
        AddSprite(*s, slot, "Board");
    }
    // Empty objects that only carry a position. They use the same anchors as the pictures above,
    // so the model and the drawn board line up.
    GameObject* areaBottomLeft = CreateObject("Area Bottom Left");
    areaBottomLeft->transform.localPosition = anchor;
    GameObject* marbleAreaCenterLeft = CreateObject("Marble Area Center Left");
    marbleAreaCenterLeft->transform.localPosition = rowAnchor;

    GameObject* controller = CreateObject("GameControl");
    auto* queue = controller->AddComponent<QueueControl>();
    queue->templateQueueNumber = QueueNumberTemplate();
    auto* area = controller->AddComponent<AreaControl>();
    area->areaBottomLeft = Ref<GameObject>(areaBottomLeft);
    area->marbleAreaCenterLeft = Ref<GameObject>(marbleAreaCenterLeft);
    auto* creator = controller->AddComponent<AreaCreator>();
    for (int i = 0; i < 7; ++i) {
        // Entry i holds the colour i steps after red, for marbles and nests alike. This relies on
        // both code ranges being seven consecutive numbers in the same colour order.
        creator->templateMarbles[static_cast<size_t>(i)] = MarbleTemplate(ItemConstants::MARBLE_RED + i);
        creator->templateNests[static_cast<size_t>(i)] = NestTemplate(ItemConstants::NEST_RED + i);
    }
    // Indexed by row in MIRROR_KINDS, not by kind code. The loop must fill it before pictureOf is
    // made, because the lambda takes a copy.
    std::array<Sprite, MIRROR_KIND_COUNT> mirrorSprites;
    for (size_t k = 0; k < MIRROR_KINDS.size(); ++k)
        mirrorSprites[k] = MirrorSprite(MIRROR_KINDS[k].code);
    // Owns its copy of the sprites, so the templates can keep using it after this function returns
    // and the local array is gone.
    const MirrorPictureOf pictureOf = [mirrorSprites](int kind) {
        const MirrorKind* row = FindMirrorKind(kind);
        // A code that is not in the table gives an empty sprite instead of an index outside the
        // array.
        return row ? mirrorSprites[MirrorKindRow(*row)] : Sprite{};
    };
    for (size_t k = 0; k < MIRROR_KINDS.size(); ++k)
        creator->templateMirrors[k] = MirrorTemplate(MIRROR_KINDS[k].code, pictureOf);
    Sprite wall = CellSprite("wall", [](int px) { return DrawWall(px); });
    creator->templateWall = Template{"Wall", [wall](GameObject& o) {
                                         AddSprite(o, wall, "Items");
                                         o.AddComponent<ScaleItem>();
                                     }};
    Sprite hole = CellSprite("wormhole", [](int px) { return DrawWormHole(px, 0); });
    creator->templateWormHole = Template{"Worm Hole", [hole](GameObject& o) {
                                             AddSprite(o, hole, "Items");
                                             o.AddComponent<MirrorWormHole>();
                                             o.AddComponent<ScaleItem>();
                                         }};
    controller->AddComponent<SolutionControl>();
    auto* game = controller->AddComponent<GameControl>();
    // The options are copied here, so a later SetGameSceneOptions affects the next build and not
    // the scene already standing.
    game->isTest = sceneOptions.isTest;
    game->testElementType = sceneOptions.testElementType;
    game->testLevelIndex = sceneOptions.testLevelIndex;
    game->sharedPuzzle = sceneOptions.sharedPuzzle;
    game->templateStoneCreate = StoneCreateTemplate();
    auto* tutorial = controller->AddComponent<TutorialControl>();
    controller->AddComponent<PieceCardControl>();
    tutorial->markerSquareTemplateV = MarkerTemplate(true);
    tutorial->markerSquareTemplateH = MarkerTemplate(false);

    GameObject* badge = CreateObject("Level Difficulty");
    badge->transform.localPosition = {0, BADGE_Y, 0};
    // Starts without a picture. GameControl gets both the renderer and the three badge pictures
    // below, so it can show the one for the level.
    auto* badgeRenderer = AddSprite(*badge, nullptr, "Board");
    game->sprLevelDifficulty = Ref<SpriteRenderer>(badgeRenderer);
    for (int d = 0; d < 3; ++d) {
        // The loop index doubles as the Difficulty value, so the enum has to cover 0, 1 and 2, and
        // spDifficulty is looked up by that value.
        const auto level = static_cast<Difficulty>(d);
        game->spDifficulty[static_cast<size_t>(d)] =
            MakeSprite("difficulty" + std::to_string(d), {BADGE_WIDTH, BADGE_HEIGHT},
                       [level](int w, int h) { return DrawDifficultyBadge(level, w, h); });
    }

    CreateObject("RunClock")->AddComponent<RunClock>();
    auto* failureMark = CreateObject("Failure Mark")->AddComponent<FailureMark>();
    failureMark->ringSprite = CellSprite("fail-ring", [](int px) { return DrawFailRing(px); });
    failureMark->traceSprite = TraceSprite();
    // Uses the light shade of the marble's style, whereas the trail mixes its own colour from the
    // base shade.
    failureMark->colourOf = [](int colour) { return MarbleStyle::For(colour).light; };

    GameObject* input = CreateObject("InputControl");
    input->AddComponent<InputControl>();
    // Just under a marble held enlarged (UI Front, order 10), over everything else on the board.
    GameObject* focus = CreateObject("Key Focus");
    // At 1.4 cells the frame reaches 0.2 of a cell past each edge, so it stays visible around a
    // piece that fills its cell.
    AddSprite(*focus,
              MakeSprite("key-focus", CELL * 1.4f, [](int w, int h) { return DrawKeyFocus(std::max(w, h)); }),
              "UI Front", 9);
    // Hidden until it is needed; KeyboardControl holds the handle through focusMarker.
    focus->SetActive(false);
    input->AddComponent<KeyboardControl>()->focusMarker = Ref<GameObject>(focus);
    BuildGameHud(*tutorial);
}
