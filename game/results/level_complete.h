#pragma once
// The level-complete window: when first shown, pays the level's earnings plus a time bonus into
// the cash balance and counts its labels up.
#include <string_view>

#include "game/results/result_window.h"

namespace parkade {

class LevelComplete : public ResultWindow {
public:
    static constexpr std::string_view kTypeName = "LevelComplete";

    Ref<AudioSource> levelCompleteSound;

    void FirstFrame() override;

    static void Reflect(TypeBuilder<LevelComplete>& t);
};

}  // namespace parkade
