#pragma once
// A single-line text entry. A press on it gives it the keyboard focus (and a press anywhere
// else takes it away, ending the edit); while focused it takes the text typed this frame and
// the editing keys Backspace, Delete, Left, Right, Home and End; Return or Escape ends the edit.
// onValueChanged runs with the new text after every change, onEndEdit with the final text when
// the edit ends (switching the field off drops the focus without it). The text shows in
// textComponent; placeholder shows while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/action_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace parkade {

class Input;

class InputField : public Selectable {
public:
    static constexpr std::string_view kTypeName = "InputField";
    static void Reflect(TypeBuilder<InputField>& t);

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // characters (code points); 0 = no limit
    ActionList<std::string> onValueChanged;
    ActionList<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string_view s);  // cut to the limit; runs onValueChanged on a change
    void SetTextWithoutNotify(std::string_view s);
    size_t caret() const { return caret_; }  // byte offset into text(), at a character start
    bool isFocused() const { return focused_; }
    double focusTime() const { return focusTime_; }  // unscaled time when focus was taken

    // Focus handling goes through the UiSystem so that one field at a time has it.
    void ActivateInputField();
    void DeactivateInputField();

    // One frame of keyboard input while focused (called by the UiSystem).
    void ProcessKeys(const Input& input);

    bool HandlesPointer(EventTriggerType kind) const override;
    void OnPointer(EventTriggerType kind, PointerEventData& event) override;
    void Created() override;
    void Disabled() override;

private:
    friend class UiSystem;
    void SetFocused(bool on, double now);
    void SetTextField(const std::string& s) { SetTextWithoutNotify(s); }
    void Changed();
    void UpdateDisplay();
    std::string text_;
    size_t caret_ = 0;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace parkade
