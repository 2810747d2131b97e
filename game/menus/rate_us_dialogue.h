#pragma once
// The rate-us window: offered on the menu's first frame from level 4 on until the player has
// gone to rate the game. The two addresses are settings of the scene.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class RateUsDialogue : public Component {
public:
    static constexpr std::string_view kTypeName = "RateUsDialogue";

    Ref<SceneObject> dialogue;  // switched on and off directly
    std::string storePageUrl;
    std::string privacyPolicyUrl;

    void ShowRateUsDialogue();
    void HideRateUsDialogue();
    // Stores "RateUs" = 1 whether or not the page could be opened; the window stays open.
    void RateUS();
    void NotNow();  // offered again on the next load of the menu scene
    void ShowPrivacyPolicy();

    void FirstFrame() override;

    static void Reflect(TypeBuilder<RateUsDialogue>& t);

private:
    void Open(const std::string& url);
};

}  // namespace parkade
