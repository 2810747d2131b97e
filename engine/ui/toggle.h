#pragma once
// An on/off switch. A click flips it; changing isOn (by click or by script) shows or hides its
// check graphic and runs onValueChanged with the new value. Toggles that share an active
// ToggleGroup are exclusive: switching one on switches the others off (their lists run first).
// A group that does not allow switching off keeps a click from turning off its last toggle
// that is on; scripts may still set it off.
#include <vector>

#include "engine/core/action_list.h"
#include "engine/ui/selectable.h"

namespace parkade {

class ToggleGroup;

class Toggle : public Selectable {
public:
    static constexpr std::string_view kTypeName = "Toggle";
    static void Reflect(TypeBuilder<Toggle>& t);

    Ref<Image> graphic;  // shown while on
    ActionList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Sets the value without running onValueChanged or touching the group (scene set-up).
    void SetIsOnWithoutNotify(bool on);
    // What a click does (keys and controllers press it too): flips the toggle, except that a
    // group that does not allow switching off keeps its last toggle on.
    void Press();
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* group);

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
    void Created() override;
    void Enabled() override;
    void Disabled() override;

private:
    void UpdateGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Component {
public:
    static constexpr std::string_view kTypeName = "ToggleGroup";
    static void Reflect(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The active toggles of the group, in the order they were switched on (enabled).
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnOthersOff(const Toggle& keep);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace parkade
