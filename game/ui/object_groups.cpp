/*
 * Switches whole groups of scene objects in two steps: first the entire group gets one state, then
 * a single object gets the opposite. The order matters because that object is usually in the
 * group, and sweeping last would undo its change. Unset references are skipped in both steps.
 */
#include "game/ui/object_groups.h"

#include "game/ui/image_switches.h"

namespace parkade {

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const Ref<SceneObject>& o : objects)
        if (o) o->SetActive(on);
}

namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void ChangeObjects::ChangeObject() {
    if (Objects.empty()) return;
    // With 3 objects, 2 wraps to 0. A start value of -3 becomes -2: the group is still switched
    // off below, but no object is shown until later calls bring the index up to 0.
    selectedObject = NextIndex(selectedObject, Objects.size());
    SetAllActive(Objects, false);
    if (selectedObject >= 0) SetActive(Objects[static_cast<size_t>(selectedObject)], true);
}

void ChangeObjects::Reflect(TypeBuilder<ChangeObjects>& t) {
    t.field("Objects", &ChangeObjects::Objects);
    t.field("selectedObject", &ChangeObjects::selectedObject);
    t.method("ChangeObject", &ChangeObjects::ChangeObject);
}

void ToggleButtons::Toggle(Ref<SceneObject> Button) {
    SetAllActive(Buttons, true);
    SetActive(Button, false);
}

void ToggleButtons::Reflect(TypeBuilder<ToggleButtons>& t) {
    t.field("Buttons", &ToggleButtons::Buttons);
    t.method("Toggle", &ToggleButtons::Toggle);
}

// An unset mObject leaves the whole group off.
void ToggleObjects::ToggleOn(Ref<SceneObject> mObject) {
    SetAllActive(Objects, false);
    SetActive(mObject, true);
}

void ToggleObjects::ToggleOff(Ref<SceneObject> mObject) {
    SetAllActive(Objects, true);
    SetActive(mObject, false);
}

void ToggleObjects::Reflect(TypeBuilder<ToggleObjects>& t) {
    t.field("Objects", &ToggleObjects::Objects);
    t.method("ToggleOn", &ToggleObjects::ToggleOn);
    t.method("ToggleOff", &ToggleObjects::ToggleOff);
}

}  // namespace parkade
