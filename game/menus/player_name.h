#pragma once
// The player's name: the name window opens on the menu's first frame while no name is stored;
// otherwise the label shows the stored name.
#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace parkade {

class PlayerName : public Component {
public:
    static constexpr std::string_view kTypeName = "PlayerName";

    Ref<Text> playerNameText;
    Ref<SceneObject> PlayerNameDialogue;  // carries a Dialogue
    Ref<InputField> nameInputField;

    // Stores the field's text as it is, even empty; closing the window is its buttons' job.
    void EnterName();

    void FirstFrame() override;

    static void Reflect(TypeBuilder<PlayerName>& t);
};

}  // namespace parkade
