/*
 * Trades cash for gold through GameEconomy, which stores both balances.
 */
#include "game/shop/store_manager.h"

#include "game/shop/shop_rules.h"

namespace parkade {

void StoreManager::BuyGold(int32_t Cash) {
    GameEconomy* economy = gameEconomy.get();
    if (!economy) return;
    // Tested first because SubtractEarning refuses silently and the gold would still be added. An
    // equal balance passes.
    if (economy->Earning < Cash) {
        OpenWindow(InsufficientCashDialogue);
        return;
    }
    economy->SubtractEarning(Cash);
    // Whole-number division: 250 cash gives 2 gold.
    economy->AddGold(Cash / 100);
}

void StoreManager::Reflect(TypeBuilder<StoreManager>& t) {
    t.field("gameEconomy", &StoreManager::gameEconomy);
    t.field("InsufficientCashDialogue", &StoreManager::InsufficientCashDialogue);
    t.method("BuyGold", &StoreManager::BuyGold);
}

}  // namespace parkade
