#pragma once
// Draws the ad stage with the interface layer, above everything else: a canvas kept across scene
// loads ("Ad Overlay") with one strip per banner in its screen position, and a full-screen panel
// for an interstitial (its close button shows after the countdown) or a video (a countdown, a
// progress bar and a skip button). The full-screen panel takes every pointer, so nothing under it
// is clicked. Sound is held while it is up. Because it is made of interface objects, headless runs
// and the automation driver can look at it and click it like any other control.
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/services/ad_stage.h"

namespace parkade {

class Runtime;
class SceneObject;
class Text;
class Image;

class AdScreen final : public AdPresenter {
public:
    static constexpr int kSortOrder = 30000;  // above every canvas of the game
    static constexpr const char* kRootName = "Ad Overlay";

    AdScreen(Runtime& runtime, AdStage& stage);
    void Present() override;

private:
    void Build();
    SceneObject& BannerStrip(size_t index);
    void ShowBanners();
    void ShowFullScreen();

    Runtime& runtime_;
    AdStage& stage_;
    Ref<SceneObject> root_, banners_, full_, close_, skip_;
    Ref<Text> title_, countdown_;
    Ref<Image> progress_;
    std::vector<Ref<SceneObject>> strips_;
    uint64_t shownFullId_ = 0;
    int shownSecond_ = -1;
    bool held_ = false;
};

}  // namespace parkade
