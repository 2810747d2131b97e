#pragma once
// What the ad networks have on the screen: banners in their places, and at most one full-screen
// ad (an interstitial with a close button that shows after a countdown, or a video with a
// countdown and a skip button). While a full-screen ad that holds the game is up, the game's
// time scale is held at 0; it is given back as it was when the ad closes, so a paused game stays
// paused. A presenter draws the stage (ad_screen.h); without one the stage is only state, which
// the driver and tests read.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parkade {

class Runtime;

enum class AdScreenPosition : uint8_t { Top, TopRight, BottomCenter };
enum class AdBannerSize : uint8_t { Standard, FullWidth };
const char* AdScreenPositionName(AdScreenPosition p);
const char* AdBannerSizeName(AdBannerSize s);

struct StageBanner {
    uint64_t id = 0;
    std::string network;
    AdBannerSize size = AdBannerSize::Standard;
    AdScreenPosition position = AdScreenPosition::Top;
    std::string label;
    std::function<void()> onClick;  // the player tapped the strip; on the main thread
};

enum class FullScreenKind : uint8_t {
    Interstitial,  // closed by its close button, which shows after `closeDelay`
    Video,         // runs `length`; skip ends it early, the end ends it by itself
};
// How a full-screen ad went away.
enum class AdEnd : uint8_t { Closed, Finished, Skipped, Removed };

struct FullScreenAd {
    std::string network;
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string label;
    double closeDelay = 0;  // Interstitial
    double length = 0;      // Video
    std::optional<double> autoSkipAt;  // Video: skipped by itself at this many seconds
    bool holdsGame = true;
    std::function<void(AdEnd)> onEnd;  // on the main thread, after the ad has left the screen
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // At the frame's input and drawing steps, when the stage changed or a full-screen ad is up.
    virtual void Present() = 0;
};

class AdStage {
public:
    explicit AdStage(Runtime& runtime);
    ~AdStage();
    AdStage(const AdStage&) = delete;
    AdStage& operator=(const AdStage&) = delete;

    // Banners. Ids are never reused.
    uint64_t AddBanner(StageBanner banner);
    void RemoveBanner(uint64_t id);
    const std::vector<StageBanner>& banners() const { return banners_; }
    // The player tapped the banner `id`: its onClick runs. Nothing while a full-screen ad is up
    // (it covers the banners) or when there is no such banner.
    void ClickBanner(uint64_t id);

    // Puts `ad` up and returns its id, or 0 when a full-screen ad is already up.
    uint64_t ShowFullScreen(FullScreenAd ad);
    // Takes the ad off without a close (its owner destroyed it); its onEnd gets Removed.
    void RemoveFullScreen(uint64_t id);
    bool fullScreenUp() const { return full_.has_value(); }
    uint64_t fullScreenId() const { return full_ ? fullId_ : 0; }
    const FullScreenAd* fullScreen() const { return full_ ? &*full_ : nullptr; }
    double elapsed() const { return elapsed_; }
    // Seconds until the close button shows (interstitial) or the video ends; 0 when nothing is up.
    double CountdownLeft() const;
    bool CloseAvailable() const;
    bool SkipAvailable() const;
    // The player's buttons. Each does nothing when its button is not showing.
    void Close();
    void Skip();

    // Once a frame, with the frame's unscaled seconds.
    void Advance(double seconds);
    // Holds the time scale at 0 again if a script changed it while a full-screen ad is up; the
    // changed value is the one given back at the close.
    void KeepHolding();

    void SetPresenter(std::unique_ptr<AdPresenter> presenter);
    AdPresenter* presenter() const { return presenter_.get(); }
    // Brings the presenter up to date. Called only by the frame: changes made while scenes are
    // torn down (a handle let go) are never drawn into them.
    void Present();

private:
    void End(AdEnd how);
    void Changed() { changed_ = true; }

    Runtime& runtime_;
    std::vector<StageBanner> banners_;
    uint64_t nextId_ = 1;
    std::optional<FullScreenAd> full_;
    uint64_t fullId_ = 0;
    double elapsed_ = 0;
    bool holding_ = false;
    float heldScale_ = 1;
    bool changed_ = true;
    std::unique_ptr<AdPresenter> presenter_;
};

}  // namespace parkade
