#pragma once
// Reveals star objects one after another, one every `delay` seconds of game time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class StarsFX : public Component {
public:
    static constexpr std::string_view kTypeName = "StarsFX";

    std::vector<Ref<SceneObject>> starFX;  // in reveal order
    int32_t Stars = 0;                     // how many to reveal
    int32_t currentStar = 0;               // index of the next star
    float delay = 0;
    float currentDelay = 0;  // seconds left until the next reveal
    bool isEnd = false;      // all revealed and the last interval over

    void Frame() override;
    // Hides the first three stars and starts the reveal again, one delay from now.
    void Reset();

    static void Reflect(TypeBuilder<StarsFX>& t);

private:
    void SetStarActive(size_t index, bool on);
};

}  // namespace parkade
