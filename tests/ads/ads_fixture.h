#pragma once
// The real "Game Play" with its ads object, the ad networks filling every load (after half a
// second; interstitials close after 2 s, videos run 5 s), stepped headless.
#include "engine/services/ad_networks.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ads.h"
#include "game/ads/my_admob_script.h"
#include "game/ads/my_video_ad_script.h"
#include "tests/level/game_play_fixture.h"

namespace parkade {

struct AdsTest : GamePlayTest {
    AdsTest() : GamePlayTest(AdMode::Fill) {}

    AdNetworks& networks() { return *rt().System<AdNetworks>(); }
    AdStage& stage() { return networks().stage(); }
    Ads* facade() { return Ads::instance(rt()); }
    MyAdmobScript& admob() { return *facade()->admob.get(); }

    // Opens level 1 and waits until both networks have their first ads.
    void OpenLoaded() {
        Open(1, 1);
        Run(0.6);
        ASSERT_NE(facade(), nullptr);
        ASSERT_TRUE(admob().currentInterstitial()->IsLoaded());
    }

    SceneObject* Overlay(std::string_view path) {
        SceneObject* root = rt().persistentScene().FindRoot("Ad Overlay");
        return root ? (path.empty() ? root : root->scene()->FindPath(std::string("Ad Overlay/") + std::string(path)))
                    : nullptr;
    }
    // Presses and releases the pointer at an object's centre, through the pointer router.
    void Tap(SceneObject& o) {
        const Vec2 at = o.GetComponent<RectTransform>()->screenCenter();
        rt().input().QueuePointer(0, at, true);
        Frame();
        rt().input().QueuePointer(0, at, false);
        Frame();
    }
    size_t CountLogged(std::string_view line) const {
        return static_cast<size_t>(std::count(LogLines().begin(), LogLines().end(), line));
    }
    // Runs frames until `line` is in the log (at most `seconds`).
    bool RunUntilLogged(std::string_view line, double seconds = 5) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (Logged(line)) return true;
            Frame();
        }
        return Logged(line);
    }
};

}  // namespace parkade
