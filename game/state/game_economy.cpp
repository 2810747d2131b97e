/*
 * Keeps the currency balances in step with the preference store and the labels. The public add and
 * subtract methods are thin wrappers that pass a field and its key to Add or Subtract; these
 * reread the stored value, change it, write it back and redraw. The counts for the current level
 * pass no key, so they live in the component alone.
 */
#include "game/state/game_economy.h"

#include "engine/core/runtime.h"
#include "game/state/label_text.h"
#include "game/state/pref_keys.h"
#include "game/state/wrap32.h"

namespace parkade {

void GameEconomy::LoadStored() {
    const PrefStore& prefs = runtime().prefs();
    Earning = prefs.GetInt(pref_keys::kCash);
    Gold = prefs.GetInt(pref_keys::kGold);
    Points = prefs.GetInt(pref_keys::kPoints);
    Star = prefs.GetInt(pref_keys::kStar);
}

// Starts the level counts from zero, unlike Enabled, which keeps them when the component is
// switched off and on during a level.
void GameEconomy::FirstFrame() {
    LoadStored();
    TempEarning = 0;
    TempPoints = 0;
    UpdateUI();
}

void GameEconomy::Enabled() {
    LoadStored();
    UpdateUI();
}

// Only fills the labels; it neither reads nor writes the store.
void GameEconomy::UpdateUI() {
    SetNumberText(EarningText, Earning);
    SetNumberText(GoldText, Gold);
    SetNumberText(PointsText, Points);
    SetNumberText(StarText, Star);
    SetNumberText(TempEarningText, TempEarning);
    SetNumberText(TempPointsText, TempPoints);
}

void GameEconomy::Add(int32_t& field, int32_t value, std::string_view key) {
    // Rereads first: if this component holds 100 but another has stored 300, adding 50 must give
    // 350, not 150.
    if (!key.empty()) field = runtime().prefs().GetInt(key);
    // The sum is taken in 64 bits because overflow of a signed 32-bit addition is undefined in
    // C++; Wrap32 then brings it back to 32 bits.
    field = Wrap32(int64_t{field} + value);
    if (!key.empty()) runtime().prefs().SetInt(key, field);
    UpdateUI();
}

void GameEconomy::Subtract(int32_t& field, int32_t value, std::string_view key) {
    if (!key.empty()) field = runtime().prefs().GetInt(key);
    // The test is on the difference alone, so a negative amount raises the value.
    const int32_t difference = Wrap32(int64_t{field} - value);
    // Spending the exact balance is allowed: 100 less 100 leaves 0, while 100 less 101 is refused
    // and nothing is stored. The caller gets no sign of the refusal.
    if (difference < 0) return;
    field = difference;
    if (!key.empty()) runtime().prefs().SetInt(key, field);
    UpdateUI();
}

void GameEconomy::AddEarning(int32_t value) {
    Add(Earning, value, pref_keys::kCash);
}
void GameEconomy::SubtractEarning(int32_t value) {
    Subtract(Earning, value, pref_keys::kCash);
}
void GameEconomy::AddGold(int32_t value) {
    Add(Gold, value, pref_keys::kGold);
}
void GameEconomy::SubtractGold(int32_t value) {
    Subtract(Gold, value, pref_keys::kGold);
}
void GameEconomy::AddPoints(int32_t value) {
    Add(Points, value, pref_keys::kPoints);
}
void GameEconomy::SubtractPoints(int32_t value) {
    Subtract(Points, value, pref_keys::kPoints);
}
void GameEconomy::AddStar(int32_t value) {
    Add(Star, value, pref_keys::kStar);
}
void GameEconomy::SubtractStar(int32_t value) {
    Subtract(Star, value, pref_keys::kStar);
}
// With no key, the field itself is the starting value and the store is left alone.
void GameEconomy::AddTempEarning(int32_t value) {
    Add(TempEarning, value, {});
}
void GameEconomy::SubtractTempEarning(int32_t value) {
    Subtract(TempEarning, value, {});
}
void GameEconomy::AddTempPoints(int32_t value) {
    Add(TempPoints, value, {});
}
void GameEconomy::SubtractTempPoints(int32_t value) {
    Subtract(TempPoints, value, {});
}

void GameEconomy::Reflect(TypeBuilder<GameEconomy>& t) {
    t.field("EarningText", &GameEconomy::EarningText);
    t.field("GoldText", &GameEconomy::GoldText);
    t.field("PointsText", &GameEconomy::PointsText);
    t.field("StarText", &GameEconomy::StarText);
    t.field("TempEarningText", &GameEconomy::TempEarningText);
    t.field("TempPointsText", &GameEconomy::TempPointsText);
    t.field("Earning", &GameEconomy::Earning);
    t.field("Gold", &GameEconomy::Gold);
    t.field("Points", &GameEconomy::Points);
    t.field("Star", &GameEconomy::Star);
    t.field("TempEarning", &GameEconomy::TempEarning);
    t.field("TempPoints", &GameEconomy::TempPoints);
    t.method("UpdateUI", &GameEconomy::UpdateUI);
    t.method("AddEarning", &GameEconomy::AddEarning);
    t.method("SubtractEarning", &GameEconomy::SubtractEarning);
    t.method("AddGold", &GameEconomy::AddGold);
    t.method("SubtractGold", &GameEconomy::SubtractGold);
    t.method("AddPoints", &GameEconomy::AddPoints);
    t.method("SubtractPoints", &GameEconomy::SubtractPoints);
    t.method("AddStar", &GameEconomy::AddStar);
    t.method("SubtractStar", &GameEconomy::SubtractStar);
    t.method("AddTempEarning", &GameEconomy::AddTempEarning);
    t.method("SubtractTempEarning", &GameEconomy::SubtractTempEarning);
    t.method("AddTempPoints", &GameEconomy::AddTempPoints);
    t.method("SubtractTempPoints", &GameEconomy::SubtractTempPoints);
}

}  // namespace parkade
