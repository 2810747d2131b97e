#pragma once
// One level button: shown locked until its screen unlocks it, and storing its lock state under
// its own object's name. Apart from that lock, a level the chosen vehicle is too big for shows
// its own mark and cannot be started with that vehicle.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class Button;
class LevelSelection;

class Level : public Component {
public:
    static constexpr std::string_view kTypeName = "Level";

    int32_t LevelNo = 0;
    Ref<LevelSelection> levelSelection;  // may be unset (the paged screen binds its buttons)
    Ref<Text> LevelNoText;               // may be unset
    Ref<SceneObject> LockImage;
    bool Locked = true;
    std::string LevelName;
    // Vehicle numbers too big for this level's course, as the level's own record lists them.
    std::vector<int32_t> tooBigFor;
    Ref<SceneObject> TooBigImage;  // may be unset

    bool Fits(int32_t vehicleNo) const;
    // Shows the too-big mark when `vehicleNo` does not fit.
    void ShowFit(int32_t vehicleNo);

    void ButtonClicked();
    void UnlockLevel();
    void LockLevel();

    // Every level starts out locked; its screen's first frame, after all buttons are created,
    // unlocks the playable ones.
    void Created() override;

    static void Reflect(TypeBuilder<Level>& t);

private:
    Ref<Button> levelButton;
};

}  // namespace parkade
