/*
 * Filters by tag, pays out if the pick-up is a coin, then switches it off whatever its kind.
 */
#include "game/level/power_ups.h"

#include "engine/physics/collider.h"
#include "game/state/sound_play.h"

namespace parkade {

// Pairs each PowerUp name with its number; a kind added to the enum needs an entry here too.
std::vector<EnumName> EnumNames(PowerUps::PowerUp) {
    return {{"coin", 0}, {"fuel", 1}, {"boost", 2}, {"repair", 3}};
}

void PowerUps::TriggerEnter(Collider& other) {
    if (other.object().tag() != tagName) return;
    if (bonus == PowerUp::coin) {
        // Without an economy the coin adds no point, but it still plays its sound and disappears.
        if (GameEconomy* economy = gameEconomy.get()) economy->AddTempPoints(1);
        PlaySound(CoinSound);
    }
    object().SetActive(false);
}

void PowerUps::Reflect(TypeBuilder<PowerUps>& t) {
    t.field("bonus", &PowerUps::bonus);
    t.field("gameEconomy", &PowerUps::gameEconomy);
    t.field("tagName", &PowerUps::tagName);
    t.field("CoinSound", &PowerUps::CoinSound);
    t.field("FuelSound", &PowerUps::FuelSound);
    t.field("BoostSound", &PowerUps::BoostSound);
    t.field("RepairSound", &PowerUps::RepairSound);
}

}  // namespace parkade
