#pragma once
// The stand-in phone ad service of our own, so the hint road can be played on any machine: every load
// succeeds (or, with failLoads, fails) one frame later, and showing a loaded video hands it to the
// presenter, which plays it and reports how it ended. Watched to the end raises earned-reward then
// closed; closed early raises closed only. A video is shown once: after Show the ad is no longer loaded.
#include <functional>
#include <memory>
#include <string>

#include "services/AdService.h"

class LocalAdService : public AdService {
public:
    // Called once per playback; `finished(watched)` may be called once, on the main thread.
    using Finished = std::function<void(bool watched)>;
    using Presenter = std::function<void(Finished finished)>;

    inline static const std::string REWARD_TYPE = "Hint";
    static constexpr double REWARD_AMOUNT = 1;

    explicit LocalAdService(Presenter presenter);
    void Initialize(std::function<void()> done) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    // Loads started after this is set fail ("No fill"), as a network with nothing to show would.
    void SetFailLoads(bool fail);
    int AdsCreated() const;
    int Playbacks() const;

    struct Shared {
        Presenter presenter;
        bool failLoads = false;
        int adsCreated = 0;
        int playbacks = 0;
    };

private:
    // Ads keep this alive, so replacing the service never leaves one dangling.
    std::shared_ptr<Shared> shared;
};
