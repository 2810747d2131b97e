#pragma once
// A pick-up on the course, collected by the collider tagged `tagName`: a coin adds one point to
// the level's points and plays CoinSound; every kind then switches its own object off, so it is
// collected once. The sound source should sit on an object that stays on (a sibling), or
// switching the pick-up off would cut its sound.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"
#include "game/state/game_economy.h"

namespace parkade {

class PowerUps : public Component {
public:
    static constexpr std::string_view kTypeName = "PowerUps";

    enum class PowerUp { coin = 0, fuel = 1, boost = 2, repair = 3 };

    PowerUp bonus = PowerUp::coin;
    Ref<GameEconomy> gameEconomy;
    std::string tagName;
    Ref<AudioSource> CoinSound;
    // Carried for the scenes; nothing plays them.
    Ref<AudioSource> FuelSound;
    Ref<AudioSource> BoostSound;
    Ref<AudioSource> RepairSound;

    void TriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<PowerUps>& t);
};

std::vector<EnumName> EnumNames(PowerUps::PowerUp);

}  // namespace parkade
