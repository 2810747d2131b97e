/*
 * Reads the stored name on the first frame and either opens the name window or fills the label;
 * EnterName stores the typed name and updates the label at once.
 */
#include "game/menus/player_name.h"

#include "engine/core/runtime.h"
#include "game/state/pref_keys.h"
#include "game/ui/dialogue.h"

namespace parkade {
namespace {
// Null both for an unset window and for one without a Dialogue, so callers need a single test.
Dialogue* DialogueOf(const Ref<SceneObject>& window) {
    return window ? window->GetComponent<Dialogue>() : nullptr;
}
}  // namespace

void PlayerName::FirstFrame() {
    const std::string name = runtime().prefs().GetString(pref_keys::kPlayerName);
    if (name.empty()) {
        if (Dialogue* d = DialogueOf(PlayerNameDialogue)) d->ShowDialogue();
        return;
    }
    if (Dialogue* d = DialogueOf(PlayerNameDialogue)) d->HideDialogue();
    if (Text* label = playerNameText.get()) label->SetText(name);
}

void PlayerName::EnterName() {
    // An unset field counts as an empty name, and storing an empty name makes FirstFrame open the
    // window again next time.
    const std::string name = nameInputField ? nameInputField->text() : std::string();
    runtime().prefs().SetString(pref_keys::kPlayerName, name);
    if (Text* label = playerNameText.get()) label->SetText(name);
}

void PlayerName::Reflect(TypeBuilder<PlayerName>& t) {
    t.field("playerNameText", &PlayerName::playerNameText);
    t.field("PlayerNameDialogue", &PlayerName::PlayerNameDialogue);
    t.field("nameInputField", &PlayerName::nameInputField);
    t.method("EnterName", &PlayerName::EnterName);
}

}  // namespace parkade
