#pragma once
// Buttons that show their state by the picture on their own object's image: two-state buttons
// (iButton, OnOffButton) and buttons that step through a list of pictures (ToggleButton,
// ChangeImageOnClick). An empty picture list is a configuration fault and changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

// Sets `sprite` on the image of `object`, when it has one.
void ShowPicture(SceneObject& object, const SpriteName& sprite);

class iButton : public Component {
public:
    static constexpr std::string_view kTypeName = "iButton";

    SpriteName OnImage, OffImage;
    std::string state;  // "On" or "Off" as last set; empty until then

    void SetOnState();
    void SetOffState();

    static void Reflect(TypeBuilder<iButton>& t);
};

class OnOffButton : public Component {
public:
    static constexpr std::string_view kTypeName = "OnOffButton";

    SpriteName OnImage, OffImage;
    bool state = false;

    void On();
    void Off();

    static void Reflect(TypeBuilder<OnOffButton>& t);
};

class ToggleButton : public Component {
public:
    static constexpr std::string_view kTypeName = "ToggleButton";

    std::vector<SpriteName> toggleImages;

    // The counter starts at 0, so the first press shows the second picture.
    void ToggleImage();

    static void Reflect(TypeBuilder<ToggleButton>& t);

private:
    int32_t ToggleCount = 0;
};

class ChangeImageOnClick : public Component {
public:
    static constexpr std::string_view kTypeName = "ChangeImageOnClick";

    std::vector<SpriteName> Images;
    int32_t selectedImage = 0;

    // A start index at or past the last entry goes to 0; a negative one goes up by one.
    void ChangeImage();
    void setDefaultImage();

    static void Reflect(TypeBuilder<ChangeImageOnClick>& t);
};

// Advances `index` through a list of `count` entries, wrapping to 0 after the last.
int32_t NextIndex(int32_t index, size_t count);

}  // namespace parkade
