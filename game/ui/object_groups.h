#pragma once
// Groups of scene objects of which a button press shows one (ChangeObjects, ToggleObjects) or
// hides one (ToggleButtons, ToggleObjects).
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class ChangeObjects : public Component {
public:
    static constexpr std::string_view kTypeName = "ChangeObjects";

    std::vector<Ref<SceneObject>> Objects;
    int32_t selectedObject = 0;

    // Steps to the next object, wrapping to 0, and shows only that one.
    void ChangeObject();

    static void Reflect(TypeBuilder<ChangeObjects>& t);
};

class ToggleButtons : public Component {
public:
    static constexpr std::string_view kTypeName = "ToggleButtons";

    std::vector<Ref<SceneObject>> Buttons;

    // Every button of the group on, then `Button` off (whether or not it is in the group).
    void Toggle(Ref<SceneObject> Button);

    static void Reflect(TypeBuilder<ToggleButtons>& t);
};

class ToggleObjects : public Component {
public:
    static constexpr std::string_view kTypeName = "ToggleObjects";

    std::vector<Ref<SceneObject>> Objects;

    void ToggleOn(Ref<SceneObject> mObject);   // all off, then mObject on
    void ToggleOff(Ref<SceneObject> mObject);  // all on, then mObject off

    static void Reflect(TypeBuilder<ToggleObjects>& t);
};

// Switches every object of `objects` on or off (unset entries are skipped).
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool on);

}  // namespace parkade
