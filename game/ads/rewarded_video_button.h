#pragma once
// A reward button that pays 500 cash for a rewarded video watched to the end.
#include "game/ads/reward_button.h"

namespace parkade {

class RewardedVideoButton : public RewardButton {
public:
    static constexpr std::string_view kTypeName = "RewardedVideoButton";
    static void Reflect(TypeBuilder<RewardedVideoButton>& t) { ReflectRewardButton(t); }

protected:
    int32_t Reward() const override { return 500; }
};

}  // namespace parkade
