/*
 * Switches the Watch button and the no-video notice oppositely, from one AdServices answer.
 */
#include "screens/PopupHint.h"

#include "engine/ui/Button.h"
#include "services/AdService.h"

void PopupHint::SetHintItems() {
    const bool videos = AdServices::CanEarnHints();
    if (buttonWatch) buttonWatch->interactable = videos;
    if (noVideoText) noVideoText->SetActive(!videos);
}
