#pragma once
// The level-failed window (failure and time up): when first shown, counts the time used. A
// failed level earns nothing, so the earning, bonus and total labels keep their own text.
#include <string_view>

#include "game/results/result_window.h"

namespace parkade {

class LevelFail : public ResultWindow {
public:
    static constexpr std::string_view kTypeName = "LevelFail";

    Ref<AudioSource> levelFailedSound;

    void FirstFrame() override;

    static void Reflect(TypeBuilder<LevelFail>& t);
};

}  // namespace parkade
