#pragma once
// The player's money: four stored currencies (cash, gold, points, stars) and the cash and points
// earned so far in the level being played. Every change of a stored currency is written to the
// preference store before the operation returns; every change refreshes the labels. Subtractions
// that would go below zero are refused silently: callers check affordability themselves.
#include <cstdint>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class GameEconomy : public Component {
public:
    static constexpr std::string_view kTypeName = "GameEconomy";

    // Any of the labels may be unset; a scene assigns those it shows.
    Ref<Text> EarningText;
    Ref<Text> GoldText;
    Ref<Text> PointsText;
    Ref<Text> StarText;
    Ref<Text> TempEarningText;
    Ref<Text> TempPointsText;

    int32_t Earning = 0;  // cash, stored under "Cash"
    int32_t Gold = 0;
    int32_t Points = 0;
    int32_t Star = 0;
    int32_t TempEarning = 0;  // this level only, never stored
    int32_t TempPoints = 0;   // this level only, never stored

    // Loads the stored balances on the first frame, and again whenever the component is switched
    // on and before each stored change: a scene may hold more than one (the main menu's and the
    // shop's), and each must build on what the other stored, never write an older balance back.
    void FirstFrame() override;
    void Enabled() override;

    // Scripts that write the values directly call this afterwards.
    void UpdateUI();

    void AddEarning(int32_t value);
    void SubtractEarning(int32_t value);
    void AddGold(int32_t value);
    void SubtractGold(int32_t value);
    void AddPoints(int32_t value);
    void SubtractPoints(int32_t value);
    void AddStar(int32_t value);
    void SubtractStar(int32_t value);
    void AddTempEarning(int32_t value);
    void SubtractTempEarning(int32_t value);
    void AddTempPoints(int32_t value);
    void SubtractTempPoints(int32_t value);

    static void Reflect(TypeBuilder<GameEconomy>& t);

private:
    void LoadStored();
    // An empty key means a temporary count: nothing is stored.
    void Add(int32_t& field, int32_t value, std::string_view key);
    void Subtract(int32_t& field, int32_t value, std::string_view key);
};

}  // namespace parkade
