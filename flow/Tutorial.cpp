/*
 * Ends a demonstration by showing the OK button, asking the control for the next run and
 * destroying its own object.
 */
#include "flow/Tutorial.h"

#include "engine/Runtime.h"
#include "flow/TutorialControl.h"

void Tutorial::Awake() {
    tutorialControl = Ref<TutorialControl>(FindFirst<TutorialControl>());
    RegisterMessage("Complete", [this] { Complete(); });
}

void Tutorial::Complete() {
    if (TutorialControl* control = tutorialControl.Get()) {
        control->ShowButtonTutorialOk();
        control->CreateTutorial(0.5f);
    }
    Destroy(&gameObject());
}
