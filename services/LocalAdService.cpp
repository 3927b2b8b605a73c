/*
 * Plays the part of an ad network with a small state machine per ad: Load leads to LOADED or
 * FAILED through the main-thread queue, and Show passes a loaded ad to the presenter. The service
 * and its ads share one block holding the presenter, the failure switch and the counters, which
 * outlives the service while an ad still holds it.
 */
#include "services/LocalAdService.h"

namespace {
class LocalRewardedAd : public RewardedAd {
public:
    explicit LocalRewardedAd(std::shared_ptr<LocalAdService::Shared> s) : shared(std::move(s)) {}

    void Load() override {
        // A shown ad stays SHOWN for good; another video needs a new ad. A failed one may load
        // again.
        if (state == State::SHOWN) return;
        state = State::LOADING;
        // Read now, so a later SetFailLoads does not change a load already under way.
        const bool fail = shared->failLoads;
        PostToMainThread([fail](RewardedAd& ad) { static_cast<LocalRewardedAd&>(ad).Loaded(fail); });
    }

    bool IsLoaded() const override { return state == State::LOADED; }

    void Show() override {
        if (state != State::LOADED) return;
        state = State::SHOWN;
        ++shared->playbacks;
        // With no presenter the playback still counts, but it ends as closed without a reward.
        if (!shared->presenter) {
            RaiseClosed();
            return;
        }
        // The presenter may outlive this ad; a finish after the ad is gone reaches nobody.
        auto token = std::make_shared<bool>(false);
        std::weak_ptr<bool> alive = lifetime;
        LocalRewardedAd* ad = this;
        // The token is shared by all copies of the callback, so only the first finish counts. The
        // ad pointer is used only after the lifetime check.
        shared->presenter([token, alive, ad](bool watched) {
            if (*token || alive.expired()) return;
            *token = true;
            if (watched) ad->RaiseEarnedReward(LocalAdService::REWARD_AMOUNT, LocalAdService::REWARD_TYPE);
            // Queued after the reward; if the reward handler destroys the ad, this event is
            // dropped.
            ad->RaiseClosed();
        });
    }

private:
    enum class State { IDLE, LOADING, LOADED, FAILED, SHOWN };

    void Loaded(bool fail) {
        // Two Load calls in one frame queue two results; the first leaves LOADING and the second
        // is ignored here.
        if (state != State::LOADING) return;
        if (fail) {
            state = State::FAILED;
            // The state is set before the handler runs, so the handler may call Load again or
            // destroy the ad; nothing touches the ad afterwards.
            if (auto handler = onFailedToLoad) handler("No fill");
            return;
        }
        state = State::LOADED;
        if (auto handler = onLoaded) handler();
    }

    std::shared_ptr<LocalAdService::Shared> shared;
    std::shared_ptr<bool> lifetime = std::make_shared<bool>(true);
    State state = State::IDLE;
};
}  // namespace

LocalAdService::LocalAdService(Presenter presenter) : shared(std::make_shared<Shared>()) {
    shared->presenter = std::move(presenter);
}

void LocalAdService::Initialize(std::function<void()> done) {
    if (done) done();
}

std::unique_ptr<RewardedAd> LocalAdService::CreateRewardedAd(const std::string&) {
    ++shared->adsCreated;
    return std::make_unique<LocalRewardedAd>(shared);
}

void LocalAdService::SetFailLoads(bool fail) {
    shared->failLoads = fail;
}
int LocalAdService::AdsCreated() const {
    return shared->adsCreated;
}
int LocalAdService::Playbacks() const {
    return shared->playbacks;
}
