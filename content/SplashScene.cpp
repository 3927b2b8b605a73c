// The splash screen (scene SPLASH): the title over the four emblems, the splash timer, and the scene
// watcher that lives on for the whole run.
#include "content/MenuSceneKit.h"
#include "content/MenuScenes.h"
#include "content/Persistent.h"
#include "content/UiKit.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "screens/SceneControl.h"
#include "screens/SplashControl.h"

using namespace MenuKit;
using namespace UiKit;

void BuildSplashScene() {
    EnsurePersistentObjects();
    MenuCamera();
    // The glow behind the emblems is still, unlike the menus' pulsing ones: the splash is on screen for
    // two seconds, so it is painted into the background and the first frame has one picture less to make
    // and blend.
    MenuBackgroundWithGlow(Theme::HOME, Color{0.6f, 0.7f, 1, 0.55f}, {0, 160}, 900);

    GameObject* canvas = MakeCanvas("Splash Canvas", "UI", 0);
    const ElementTypes ring[] = {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR,
                                 ElementTypes::FIRE};
    const Vec2 spots[] = {{0, -70}, {-230, 160}, {0, 390}, {230, 160}};
    for (int i = 0; i < 4; ++i) {
        GameObject* e = Element(std::string("Splash ") + DisplayName(ring[i]), canvas, {0.5f, 0.5f}, spots[i],
                                {220, 220});
        AddImage(e, ElementSprite(ring[i]), Color::White(), false);
    }
    GameObject* stone = Element("Splash Stone", canvas, {0.5f, 0.5f}, {0, 160}, {170, 170});
    AddImage(stone, ElementSprite(ElementTypes::STONE), Color::White(), false);
    MenuTitle(canvas, "Splash Title", "MARBLE\nELEMENTS", {0.5f, 0.5f}, {0, -420}, {1000, 320}, 130,
              Color::Hex(0xf4f1de));
    Label* hint = MenuTitle(canvas, "Splash Hint", "tap to start", {0.5f, 0}, {0, 160}, {800, 90}, 46,
                            Color::Hex(0xaab8e0));
    hint->bold = false;

    GameObject* control = CreateObject("SplashControl");
    control->AddComponent<SplashControl>();
    // The watcher is made once: a later visit of the splash finds it still alive.
    if (!FindFirst<SceneControl>()) CreateObject("SceneControl")->AddComponent<SceneControl>();

    MenuFadeCurtain();
}
