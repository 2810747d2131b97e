/*
 * Keeps a line of UTF-8 text with a byte-offset caret and edits it from one frame's keys and typed
 * text. Text from scripts, scene data and the keyboard passes through the same filter, Accept,
 * before it is stored. Focus is requested from the UiSystem, and SetFocused records the outcome
 * and reports the end of an edit. Each path that changes the text refreshes the display before
 * listeners hear of it.
 */
#include "engine/ui/input_field.h"

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/render_backend/utf8.h"
#include "engine/ui/ui_system.h"

namespace parkade {
namespace {

bool IsContinuation(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the
    // start of a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t PrevBoundary(const std::string& s, size_t pos) {
    if (pos == 0) return 0;
    // Steps back one byte, then over continuation bytes: in "aé" (3 bytes) position 3 goes to 2,
    // which is a continuation, and ends at 1.
    --pos;
    while (pos > 0 && IsContinuation(s[pos])) --pos;
    return pos;
}

size_t NextBoundary(const std::string& s, size_t pos) {
    if (pos >= s.size()) return s.size();
    NextCodepoint(s, pos);
    return pos;
}

size_t CountCodepoints(std::string_view s) {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) NextCodepoint(s, pos);
    return n;
}

// Picks the shortest encoding for the code point: 0xE9 falls in the two-byte range and becomes
// 0xC3 0xA9.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Well-formed, printable, within the limit: what a single-line field accepts.
std::string Accept(std::string_view typed, size_t room) {
    std::string out;
    for (size_t pos = 0; pos < typed.size() && room > 0;) {
        uint32_t cp = NextCodepoint(typed, pos);
        // Control characters, line breaks and tabs among them, are dropped before room is counted
        // down, so they use up none of the limit.
        if (cp < 0x20 || cp == 0x7F) continue;
        AppendUtf8(out, cp);
        --room;
    }
    return out;
}

constexpr size_t kNoLimit = static_cast<size_t>(-1);

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    ReflectSelectable(t);
    t.field("textComponent", &InputField::textComponent);
    t.field("placeholder", &InputField::placeholder);
    t.field("characterLimit", &InputField::characterLimit);
    // Writing the reflected property goes through SetTextWithoutNotify, so it filters the text but
    // does not run onValueChanged.
    t.property<const std::string&>("text", &InputField::text, &InputField::SetTextField);
    t.field("onValueChanged", &InputField::onValueChanged);
    t.field("onEndEdit", &InputField::onEndEdit);
    t.method("ActivateInputField", &InputField::ActivateInputField);
    t.method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::SetTextWithoutNotify(std::string_view s) {
    text_ = Accept(s, characterLimit > 0 ? static_cast<size_t>(characterLimit) : kNoLimit);
    if (caret_ > text_.size() || !focused_) caret_ = text_.size();
    UpdateDisplay();
}

void InputField::SetText(std::string_view s) {
    // The comparison is with the filtered result: with a limit of 3 and "abc" stored, setting
    // "abcd" changes nothing and runs no listener.
    std::string before = text_;
    SetTextWithoutNotify(s);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Changed() {
    UpdateDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::UpdateDisplay() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Text* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !interactable()) return;
    if (auto* ui = runtime().System<UiSystem>()) ui->Focus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (auto* ui = runtime().System<UiSystem>())
        ui->Focus(nullptr);
    else
        SetFocused(false, 0);
}

// Repeating the current state does nothing, so onEndEdit runs once per edit and focusTime_ is not
// restarted. The flag changes before onEndEdit runs, so a listener already sees the field as
// unfocused.
void InputField::SetFocused(bool on, double now) {
    if (focused_ == on) return;
    focused_ = on;
    if (on) {
        focusTime_ = now;
        caret_ = text_.size();
    } else {
        onEndEdit.Invoke(text_);
    }
}

void InputField::ProcessKeys(const Input& in) {
    // Either key ends the edit before anything else is handled: text typed in the same frame is
    // not inserted, and Escape keeps the edited text just as Return does.
    if (in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Escape)) {
        DeactivateInputField();
        return;
    }
    // Caret moves come first, then deletions, then insertion, each working from the caret the
    // previous step left. However many edits a frame holds, listeners are called once, at the end.
    bool changed = false;
    if (in.GetKeyDown(Key::Left)) caret_ = PrevBoundary(text_, caret_);
    if (in.GetKeyDown(Key::Right)) caret_ = NextBoundary(text_, caret_);
    if (in.GetKeyDown(Key::Home)) caret_ = 0;
    if (in.GetKeyDown(Key::End)) caret_ = text_.size();
    if (in.GetKeyDown(Key::Backspace) && caret_ > 0) {
        size_t from = PrevBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        changed = true;
    }
    if (in.GetKeyDown(Key::Delete) && caret_ < text_.size()) {
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        changed = true;
    }
    if (!in.TextThisFrame().empty()) {
        size_t room = kNoLimit;
        if (characterLimit > 0) {
            size_t have = CountCodepoints(text_);
            size_t limit = static_cast<size_t>(characterLimit);
            // Counted after this frame's deletions, so a Backspace frees a place at once. A limit
            // of 10 with 8 characters leaves 2; text already at or over the limit gives 0 instead
            // of wrapping the unsigned subtraction.
            room = have >= limit ? 0 : limit - have;
        }
        std::string add = Accept(in.TextThisFrame(), room);
        if (!add.empty()) {
            text_.insert(caret_, add);
            // Advances by bytes, not characters, because the caret is a byte offset.
            caret_ += add.size();
            changed = true;
        }
    }
    if (changed) Changed();
}

// The click is claimed although OnPointer does nothing with it, so it does not go on to a
// clickable parent.
bool InputField::HandlesPointer(EventTriggerType kind) const {
    return kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp ||
           kind == EventTriggerType::PointerClick;
}

void InputField::OnPointer(EventTriggerType kind, PointerEventData& event) {
    if (kind == EventTriggerType::PointerDown || kind == EventTriggerType::PointerUp)
        NotePress(kind);
    // Focus is taken on the press, not the release. The router has by then ended the edit of any
    // other focused field.
    if (kind == EventTriggerType::PointerDown && interactable()) {
        event.Use();
        ActivateInputField();
    }
}

void InputField::Created() {
    Selectable::Created();
    UpdateDisplay();
}

void InputField::Disabled() {
    Selectable::Disabled();
    // Quietly: this also runs while a scene is torn down, when listeners may be gone.
    if (!focused_) return;
    // Cleared before the UiSystem is told, so a SetFocused(false) that follows returns at its
    // equality test and onEndEdit does not run.
    focused_ = false;
    if (auto* ui = runtime().System<UiSystem>(); ui && ui->focusedField() == this)
        ui->Focus(nullptr);
}

}  // namespace parkade
