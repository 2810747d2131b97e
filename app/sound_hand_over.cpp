/*
 * Registers finished sounds with the sound system by asking for each one's clip, until none is
 * pending.
 */
#include "app/sound_hand_over.h"

#include <string>

namespace parkade {

void SoundHandOver::Present() {
    if (finished_) return;
    bool pending = false;
    const std::vector<std::string_view> ready = assets_.SoundsWaitingAhead(pending);
    for (std::string_view name : ready) sound_.Clip(std::string(name));
    finished_ = !pending;
}

}  // namespace parkade
