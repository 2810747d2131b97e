#pragma once
// What the two reward buttons share: on its first frame the script attaches ShowAd to the button
// on its own object (none there: it stays idle); ShowAd plays the network's rewarded-video
// placement with HandleShowResult as the result callback, and a finished video pays the button's
// amount of cash. Every press is a new show; every Finished result pays once.
#include <cstdint>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/services/video_ad_network.h"
#include "engine/ui/button.h"
#include "game/state/game_economy.h"

namespace parkade {

class RewardButton : public Component {
public:
    Ref<GameEconomy> gameEconomy;

    void FirstFrame() override;
    void ShowAd();
    void HandleShowResult(ShowResult result);

protected:
    template <class T>
    static void ReflectRewardButton(TypeBuilder<T>& t) {
        t.field("gameEconomy", &RewardButton::gameEconomy);
        t.method("ShowAd", &RewardButton::ShowAd);
        t.method("HandleShowResult", &RewardButton::HandleShowResult);
    }
    virtual int32_t Reward() const = 0;

private:
    Ref<Button> m_Button;
    const std::string placementId = "rewardedVideo";
};

}  // namespace parkade
