#pragma once
// What the level-complete and level-failed windows share: the fields that the scene sets, the
// results of the level, and the five counts that run on their labels when the window opens.
#include <cstdint>
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/sound/audio_source.h"
#include "engine/ui/text.h"
#include "game/level/game_manager.h"
#include "game/state/game_economy.h"

namespace parkade {

class ResultWindow : public Component {
public:
    Ref<GameManager> gameManager;  // full and remaining time of the level
    Ref<GameEconomy> gameEconomy;  // the level's earnings, and the balance paid into
    Ref<AudioSource> coinCounterSound;
    Ref<Text> TitleText;  // window data; not written here
    Ref<Text> TimeText;   // window data; not written here
    Ref<Text> TimeMinText;
    Ref<Text> TimeSecText;
    Ref<Text> EarningText;
    Ref<Text> BonusText;
    Ref<Text> TotalText;

    // What the window worked out when it was first shown (0 before that), for the level's record.
    int32_t secondsUsed() const { return time; }
    int32_t paid() const { return total; }

protected:
    // False, with one log line, when the scene left out the manager or the economy.
    bool HasSources() const;
    // Whole seconds used: each time truncated toward zero by itself.
    int32_t TimeUsed() const;
    // Counts each label from 0 to its value on a TextEffects of its own.
    void StartCounts() const;

    template <class T>
    static void ReflectWindow(TypeBuilder<T>& t, std::string_view soundName,
                              Ref<AudioSource> T::*sound) {
        t.field("gameManager", &ResultWindow::gameManager);
        t.field("gameEconomy", &ResultWindow::gameEconomy);
        t.field(soundName, sound);
        t.field("coinCounterSound", &ResultWindow::coinCounterSound);
        t.field("TitleText", &ResultWindow::TitleText);
        t.field("TimeText", &ResultWindow::TimeText);
        t.field("TimeMinText", &ResultWindow::TimeMinText);
        t.field("TimeSecText", &ResultWindow::TimeSecText);
        t.field("EarningText", &ResultWindow::EarningText);
        t.field("BonusText", &ResultWindow::BonusText);
        t.field("TotalText", &ResultWindow::TotalText);
    }

    int32_t time = 0;     // seconds used
    int32_t earning = 0;  // before the bonus
    int32_t coins = 0;    // kept, not shown
    int32_t bonus = 0;
    int32_t total = 0;  // earning + bonus: the amount paid
};

}  // namespace parkade
