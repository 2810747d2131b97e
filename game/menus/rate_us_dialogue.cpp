/*
 * Decides on the first frame whether to offer the rate-us window, and carries out what its buttons
 * ask for. The stored kRateUs value ends the offers: RateUS sets it, while closing the window
 * leaves it alone.
 */
#include "game/menus/rate_us_dialogue.h"

#include "engine/core/runtime.h"
#include "engine/services/url_opener.h"
#include "game/state/pref_keys.h"

namespace parkade {

void RateUsDialogue::FirstFrame() {
    const PrefStore& prefs = runtime().prefs();
    // Level 3 does not open the window and level 4 does, as long as kRateUs is still 0.
    if (prefs.GetInt(pref_keys::kLevel) > 3 && prefs.GetInt(pref_keys::kRateUs) == 0)
        ShowRateUsDialogue();
}

void RateUsDialogue::ShowRateUsDialogue() {
    if (dialogue) dialogue->SetActive(true);
}

void RateUsDialogue::HideRateUsDialogue() {
    if (dialogue) dialogue->SetActive(false);
}

void RateUsDialogue::RateUS() {
    Open(storePageUrl);
    runtime().prefs().SetInt(pref_keys::kRateUs, 1);
}

void RateUsDialogue::NotNow() {
    // Nothing is stored, so the test in FirstFrame can pass again.
    HideRateUsDialogue();
}

void RateUsDialogue::ShowPrivacyPolicy() {
    Open(privacyPolicyUrl);
}

// A failure is only logged with the service's reason; callers get no result and carry on as after
// a success.
void RateUsDialogue::Open(const std::string& url) {
    std::string reason;
    if (!runtime().GetService<UrlOpener>().Open(url, reason))
        runtime().log().Write("Address not opened: " + reason);
}

void RateUsDialogue::Reflect(TypeBuilder<RateUsDialogue>& t) {
    t.field("dialogue", &RateUsDialogue::dialogue);
    t.field("storePageUrl", &RateUsDialogue::storePageUrl);
    t.field("privacyPolicyUrl", &RateUsDialogue::privacyPolicyUrl);
    t.method("ShowRateUsDialogue", &RateUsDialogue::ShowRateUsDialogue);
    t.method("HideRateUsDialogue", &RateUsDialogue::HideRateUsDialogue);
    t.method("RateUS", &RateUsDialogue::RateUS);
    t.method("NotNow", &RateUsDialogue::NotNow);
    t.method("ShowPrivacyPolicy", &RateUsDialogue::ShowPrivacyPolicy);
}

}  // namespace parkade
