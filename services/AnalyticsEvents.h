#pragma once
// Builds the game's analytics event names from the level being played and sends them, only while the
// service is ready (PlayerDataControl.IsInitialize); earlier events are dropped, never queued.
#include <deque>
#include <string>

#include "core/Enums.h"
#include "engine/Singleton.h"

class AnalyticsEvents : public Singleton<AnalyticsEvents> {
public:
    void LevelComplete();
    void LevelSkip();
    void LevelFailed();
    void UseHint();
    void Rate(int rateIndex);
    void RewardedAdsShow(RewardType rewardType);
    const std::deque<std::string>& LastSent() const { return lastSent; }

    static std::string ElementText(ElementTypes element);
    static std::string LevelText(int level);
    static std::string AnswerText(int rateIndex);

private:
    void Send(const std::string& name);
    std::deque<std::string> lastSent;
};
