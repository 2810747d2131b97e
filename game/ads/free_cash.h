#pragma once
// A reward button that pays its own amount of cash (100 unless the scene says otherwise) for a
// rewarded video watched to the end.
#include "game/ads/reward_button.h"

namespace parkade {

class FreeCash : public RewardButton {
public:
    static constexpr std::string_view kTypeName = "FreeCash";
    static void Reflect(TypeBuilder<FreeCash>& t) {
        t.field("cash", &FreeCash::cash);
        ReflectRewardButton(t);
    }

    int32_t cash = 100;

protected:
    int32_t Reward() const override { return cash; }
};

}  // namespace parkade
