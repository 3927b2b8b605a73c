/*
 * Repeats the demonstration until it is ended, and places the level markers. CreateTutorial starts
 * Create, which waits and instantiates a run; at its end the run calls ShowButtonTutorialOk and
 * CreateTutorial again, and isTutorialEnd breaks that loop. pendingRun covers the wait and
 * tutorial the run itself, so TutorialEnd can stop either.
 */
#include "flow/TutorialControl.h"

#include "audio/SoundControl.h"
#include "flow/GameControl.h"
#include "flow/MarkerColorChanger.h"

void TutorialControl::Awake() {
    gameControl = Ref<GameControl>(GetComponent<GameControl>());
}

void TutorialControl::CreateTutorial(float delay) {
    tutorialShown.Emit(true);
    if (isTutorialEnd) return;
    pendingRun = StartSequence(Create(delay));
}

Sequence TutorialControl::Create(float delay) {
    co_await WaitSeconds(delay);
    // Cleared as soon as the wait is over, so that RunPending is true in the pause alone and
    // TutorialEnd stops no finished sequence.
    pendingRun = {};
    GameObject* run = Instantiate(templateTutorial, {}, 0);
    tutorial = Ref<Tutorial>(run->GetComponent<Tutorial>());
}

void TutorialControl::ShowButtonTutorialOk() {
    if (buttonTutorialOk) buttonTutorialOk->SetActive(true);
}

void TutorialControl::TutorialEnd() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    tutorialShown.Emit(false);
    isTutorialEnd = true;
    // A run waiting in the pause between two runs would otherwise appear over the built board.
    if (pendingRun) StopSequence(pendingRun);
    pendingRun = {};
    if (Tutorial* run = tutorial.Get()) Destroy(&run->gameObject());
    if (buttonTutorialOk) buttonTutorialOk->SetActive(false);
    if (gameControl) gameControl->CreateLevel(true);
}

void TutorialControl::CreateMarker(int levelIndex) {
    GameObject* parent = CreateObject("Marker Parent");
    // Holds the latest group alone, so DestroyMarkers has to come before another CreateMarker.
    markerParent = Ref<GameObject>(parent);
    struct MarkerSpec {
        bool vertical;
        int position;
        Color color;
    };
    const Color blue{0, 0, 1, 1}, red{1, 0, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    std::vector<MarkerSpec> specs;
    // An index above 2 matches no case and gets an empty parent. Index 2 gives three grey markers:
    // a vertical one at markerPositions[3] and horizontal ones at [4] and [5].
    if (levelIndex == 0) specs = {{true, 0, blue}};
    if (levelIndex == 1) specs = {{true, 1, blue}, {true, 2, red}};
    if (levelIndex == 2) specs = {{true, 3, grey}, {false, 4, grey}, {false, 5, grey}};
    for (const MarkerSpec& s : specs) {
        GameObject* marker = Instantiate(s.vertical ? markerSquareTemplateV : markerSquareTemplateH, {}, 0);
        marker->transform.SetPosition(markerPositions[static_cast<size_t>(s.position)]);
        if (auto* pulse = marker->GetComponent<MarkerColorChanger>()) pulse->StartChangeColor(s.color);
        marker->transform.SetParent(&parent->transform, true);
    }
}

void TutorialControl::DestroyMarkers() {
    if (GameObject* parent = markerParent.Get()) Destroy(parent);
}
