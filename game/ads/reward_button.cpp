/*
 * Turns a button press into a rewarded video and the video's result into cash. FirstFrame attaches
 * ShowAd, ShowAd gives the network a callback, and HandleShowResult pays Reward() on Finished
 * alone. Both closures hold a Ref rather than this, as they may outlive the component.
 */
#include "game/ads/reward_button.h"

#include "engine/core/runtime.h"
#include "engine/services/ad_networks.h"

namespace parkade {

void RewardButton::FirstFrame() {
    m_Button = GetComponent<Button>();
    if (Button* b = m_Button.get()) {
        Ref<RewardButton> self(*this);
        b->onClick.AddListener([self] {
            if (RewardButton* me = self.get()) me->ShowAd();
        });
    }
}

// Readiness is not tested: the network answers Failed when it has no video.
void RewardButton::ShowAd() {
    AdNetworks* networks = runtime().System<AdNetworks>();
    if (!networks) {
        // Having no networks takes the same path as a failed video: logged, not paid.
        HandleShowResult(ShowResult::Failed);
        return;
    }
    Ref<RewardButton> self(*this);
    ShowOptions options;
    options.resultCallback = [self](ShowResult result) {
        if (RewardButton* me = self.get()) me->HandleShowResult(result);
    };
    networks->video().Show(placementId, std::move(options));
}

void RewardButton::HandleShowResult(ShowResult result) {
    Log& log = runtime().log();
    switch (result) {
        case ShowResult::Failed: log.Write("Video Failed"); break;
        case ShowResult::Skipped: log.Write("Video Skipped"); break;
        case ShowResult::Finished:
            log.Write("Video Finished");
            if (GameEconomy* economy = gameEconomy.get()) economy->AddEarning(Reward());
            break;
    }
}

}  // namespace parkade
