/*
 * Composes event names from a fixed stem and suffixes read from PlayerDataControl at the time of
 * the call, then passes them through Send. Send drops everything until IsInitialize is true and
 * keeps a short history of what passed.
 */
#include "services/AnalyticsEvents.h"

#include <cstdio>

#include "progress/PlayerDataControl.h"
#include "services/AnalyticsService.h"

std::string AnalyticsEvents::ElementText(ElementTypes element) {
    switch (element) {
        case ElementTypes::EARTH:
            return "_EARTH";
        case ElementTypes::WATER:
            return "_WATER";
        case ElementTypes::AIR:
            return "_AIR";
        case ElementTypes::FIRE:
            return "_FIRE";
        default:
            // An element without a case adds nothing, so a level 7 skip would be named
            // "c_level_skip_07".
            return "";
    }
}

std::string AnalyticsEvents::LevelText(int level) {
    char text[24];
    // Pads to at least two digits: 7 gives "_07", 12 gives "_12" and 123 gives "_123".
    std::snprintf(text, sizeof text, "_%02d", level);
    return text;
}

std::string AnalyticsEvents::AnswerText(int rateIndex) {
    switch (rateIndex) {
        case 0:
            return "_RATE";
        case 1:
            return "_NO_THANKS";
        case 2:
            return "_LATER";
        default:
            return "";
    }
}

void AnalyticsEvents::Send(const std::string& name) {
    if (!PlayerDataControl::Instance()->IsInitialize) return;
    if (AnalyticsService* service = AnalyticsServices::Current()) service->LogEvent(name);
    // Recorded even when no service is installed, provided IsInitialize is true.
    lastSent.push_back(name);
    // Keeps the newest 16 names; a seventeenth pushes out the oldest.
    while (lastSent.size() > 16)
        lastSent.pop_front();
}

namespace {
std::string LevelSuffix() {
    const PlayerDataControl* p = PlayerDataControl::Instance();
    return AnalyticsEvents::ElementText(p->SelectedElement) + AnalyticsEvents::LevelText(p->SelectedLevel);
}
}  // namespace

void AnalyticsEvents::LevelComplete() {
    // For level 7 of EARTH this sends "c_level_complete_EARTH_07".
    Send("c_level_complete" + LevelSuffix());
}
void AnalyticsEvents::LevelSkip() {
    Send("c_level_skip" + LevelSuffix());
}
void AnalyticsEvents::LevelFailed() {
    Send("c_level_failed" + LevelSuffix());
}
void AnalyticsEvents::UseHint() {
    Send("c_use_hint" + LevelSuffix());
}
void AnalyticsEvents::Rate(int rateIndex) {
    // Carries the element but no level: answer 1 on WATER gives "c_rate_us_NO_THANKS_WATER".
    Send("c_rate_us" + AnswerText(rateIndex) + ElementText(PlayerDataControl::Instance()->SelectedElement));
}
void AnalyticsEvents::RewardedAdsShow(RewardType rewardType) {
    // Other reward types send no event.
    if (rewardType == RewardType::HINT) Send("c_rewarded_HINT");
}
