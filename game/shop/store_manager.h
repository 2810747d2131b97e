#pragma once
// Buying gold with cash: 100 cash a gold, the remainder of an amount that is not a multiple of
// 100 paid in full. Each gold-pack button passes its pack's cash amount.
#include <cstdint>
#include <string_view>

#include "engine/core/scene_object.h"
#include "game/state/game_economy.h"

namespace parkade {

class StoreManager : public Component {
public:
    static constexpr std::string_view kTypeName = "StoreManager";

    Ref<GameEconomy> gameEconomy;
    Ref<SceneObject> InsufficientCashDialogue;

    void BuyGold(int32_t Cash);

    static void Reflect(TypeBuilder<StoreManager>& t);
};

}  // namespace parkade
