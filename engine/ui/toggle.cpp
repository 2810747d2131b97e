/*
 * Implements an on/off control and the group that switches its other members off when one goes on.
 * A click runs through OnPointer and Press to SetIsOn, which updates the graphic, then the group,
 * then the listeners. Toggles join their group's list when enabled and leave it when disabled, so
 * the group acts on enabled members.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace parkade {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    ReflectSelectable(t);
    // Set without notifying: a scene file states the starting value, it does not change it.
    t.property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify);
    t.field("graphic", &Toggle::graphic);
    t.field("group", &Toggle::group_);
    t.field("onValueChanged", &Toggle::onValueChanged);
    t.method("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) {
    // Setting the present state does nothing, so listeners hear real changes only.
    if (isOn_ == on) return;
    isOn_ = on;
    UpdateGraphic();
    ToggleGroup* g = group_.get();
    // The others go off, and their listeners run, before this toggle's own listeners do.
    if (on && g && g->isActiveAndEnabled() && isActiveAndEnabled()) g->TurnOthersOff(*this);
    onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group before the reference is replaced; a disabled toggle is in no list and
    // joins the new group in Enabled.
    if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) old->Unregister(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->Register(*this);
        if (isOn_ && group->isActiveAndEnabled()) group->TurnOthersOff(*this);
    }
}

bool Toggle::HandlesPointer(EventTriggerType kind) const {
    return kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp ||
           kind == EventTriggerType::PointerClick;
}

void Toggle::OnPointer(EventTriggerType kind, PointerEventData& event) {
    // Presses and releases only feed the pressed look; the click is what switches.
    if (kind != EventTriggerType::PointerClick) {
        NotePress(kind);
        return;
    }
    event.Use();
    Press();
}

void Toggle::Press() {
    if (!interactable()) return;
    ToggleGroup* g = group_.get();
    // With allowSwitchOff false, a press on the toggle that is on is ignored, so a group is not
    // emptied by clicking. SetIsOn(false) from code can still do it.
    if (isOn_ && g && g->isActiveAndEnabled() && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Created() {
    Selectable::Created();
    UpdateGraphic();
}

void Toggle::Enabled() {
    Selectable::Enabled();
    if (ToggleGroup* g = group_.get()) g->Register(*this);
}

void Toggle::Disabled() {
    Selectable::Disabled();
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::UpdateGraphic() {
    if (Image* g = graphic.get()) g->SetEnabled(isOn_);
}

void ToggleGroup::Reflect(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::Register(Toggle& t) {
    Ref<Toggle> r(t);
    // Enabled and SetGroup can both register the same toggle, so duplicates are dropped here.
    if (std::find(toggles_.begin(), toggles_.end(), r) == toggles_.end()) toggles_.push_back(r);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase(toggles_, Ref<Toggle>(t));
}

bool ToggleGroup::AnyTogglesOn() const {
    // References whose toggle no longer resolves are skipped.
    for (const auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

void ToggleGroup::TurnOthersOff(const Toggle& keep) {
    // Copy: an onValueChanged listener may switch toggles of this group on or off.
    auto toggles = toggles_;
    // State is read as each toggle is reached, so one a listener already switched off is not
    // notified twice. SetIsOn(false) does not call back into the group.
    for (const auto& r : toggles)
        if (Toggle* t = r.get(); t && t != &keep && t->isOn()) t->SetIsOn(false);
}

}  // namespace parkade
