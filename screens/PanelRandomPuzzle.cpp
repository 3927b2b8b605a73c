/*
 * Lets the player pick a world and a difficulty, keeps both as words in the key-value store, and
 * on request makes a puzzle and fades to the game scene. Awake restores the stored pair, the two
 * Select methods change and store it, and ShowChoice paints it onto the buttons. Play only raises
 * the making flag; the generating is left to a later Update. While that flag is up, selections and
 * further Play presses are ignored.
 */
#include "screens/PanelRandomPuzzle.h"

#include <climits>

#include "audio/SoundControl.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PuzzleStarter.h"
#include "progress/SaveLoad.h"
#include "rules/PuzzleRecipe.h"
#include "screens/PanelFade.h"

namespace {
constexpr Difficulty DIFFICULTIES[] = {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD};

// Writing and asking for a redraw only on a real change keeps repeated calls from waking a still
// screen.
void Say(const Ref<Label>& label, const std::string& text) {
    Label* l = label.Get();
    if (!l || l->text == text) return;
    l->text = text;
    Runtime::Current().RequestRedraw();
}
}  // namespace

std::vector<ElementTypes> PanelRandomPuzzle::Worlds() {
    std::vector<ElementTypes> worlds;
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e)
        if (PuzzleRecipe::HasPuzzles(static_cast<ElementTypes>(e)))
            worlds.push_back(static_cast<ElementTypes>(e));
    return worlds;
}

const char* PanelRandomPuzzle::DifficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::EASY:
            return "easy";
        case Difficulty::NORMAL:
            return "normal";
        case Difficulty::HARD:
            return "hard";
    }
    // Reached only by a value outside the enum, which then reads as the easiest setting.
    return "easy";
}

void PanelRandomPuzzle::Awake() {
    if (!ClaimInstance()) return;
    // The stored choice, where it still names something offered.
    const std::vector<ElementTypes> worlds = Worlds();
    // The first offered world is the fallback when the store is absent or its word matches
    // nothing; with no world on offer the member keeps its initial value.
    if (!worlds.empty()) world = worlds.front();
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance()) {
        const std::string storedWorld = store->GetGeneral(WORLD_KEY);
        // Only offered worlds are compared, so a stored name whose world has no puzzles is passed
        // over and the fallback stays.
        for (const ElementTypes w : worlds)
            if (storedWorld == ElementName(w)) world = w;
        const std::string storedDifficulty = store->GetGeneral(DIFFICULTY_KEY);
        for (const Difficulty d : DIFFICULTIES)
            if (storedDifficulty == DifficultyName(d)) difficulty = d;
    }
}

void PanelRandomPuzzle::Show(bool show) {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    // Opening or closing the panel also calls off a puzzle that was asked for but not yet started,
    // since Update does nothing without this flag.
    making = false;
    Say(message, "");
    if (show) ShowChoice();
    if (GameObject* p = panel.Get()) p->SetActive(show);
    Runtime::Current().RequestRedraw();
}

bool PanelRandomPuzzle::IsShown() const {
    return panel && panel->ActiveInHierarchy();
}

std::string PanelRandomPuzzle::Spoken() const {
    std::string line = std::string("Random puzzle. World ") + ElementName(world) + ". Difficulty " +
                       DifficultyName(difficulty);
    if (const Label* m = message.Get(); m && !m->text.empty()) line += ". " + m->text;
    return line;
}

void PanelRandomPuzzle::SelectWorld(ElementTypes w) {
    // A world without puzzles is refused here too, so neither the member nor the store can take
    // one from this method.
    if (!PuzzleRecipe::HasPuzzles(w) || making) return;
    SoundControl::Play(SoundIndex::CLICK, 0.5f, 1.0f);
    world = w;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance()) store->SetGeneral(WORLD_KEY, ElementName(w));
    ShowChoice();
}

void PanelRandomPuzzle::SelectDifficulty(Difficulty d) {
    if (making) return;
    SoundControl::Play(SoundIndex::CLICK, 0.5f, 1.0f);
    difficulty = d;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance())
        store->SetGeneral(DIFFICULTY_KEY, DifficultyName(d));
    ShowChoice();
}

void PanelRandomPuzzle::ShowChoice() {
    auto paint = [this](const std::vector<Choice>& choices, int chosen) {
        for (const Choice& c : choices) {
            if (Button* b = c.button.Get())
                if (auto* image = b->GetComponent<Image>())
                    image->color = c.value == chosen ? c.face : otherFace;
            if (GameObject* mark = c.mark.Get()) mark->SetActive(c.value == chosen);
        }
    };
    paint(worldButtons, static_cast<int>(world));
    paint(difficultyButtons, static_cast<int>(difficulty));
    Runtime::Current().RequestRedraw();
}

void PanelRandomPuzzle::Play() {
    if (making) return;
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    // Made a frame later, so that this line has been drawn when the generator starts (a press may come
    // before or after this component's Update in its frame).
    making = true;
    framesToWait = 1;
    Say(message, "Making a puzzle...");
}

void PanelRandomPuzzle::Update() {
    if (!making) return;
    // The loop would sleep on the still picture.
    Runtime::Current().KeepAwake();
    // With a start value of 1, the first Update sees 1, lowers it to 0 and returns; the second
    // sees 0 and goes on to generate.
    if (framesToWait-- > 0) return;
    // Lowered before the generator runs, so after a failure the panel takes selections and Play
    // again.
    making = false;
    // A fresh seed from the game's own source: --seed makes it repeatable, the clock seeds it otherwise.
    const auto seed = static_cast<uint32_t>(Random::Range(0, INT_MAX));
    std::string why;
    // On failure the reason goes into the message and the scene stays; the fade starts only once a
    // puzzle is in place.
    if (!PuzzleStarter::UseRandom(world, difficulty, seed, &why)) {
        Say(message, "No puzzle could be made: " + why + ".");
        return;
    }
    if (PanelFade* fade = PanelFade::Instance()) fade->Fade(false, SceneIndex::GAME);
}
