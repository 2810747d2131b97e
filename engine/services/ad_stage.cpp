/*
 * Keeps the list of banners and the single full-screen ad, and runs the full-screen ad's clock.
 * Whoever puts an ad up supplies callbacks; each way a full-screen ad can leave goes through End,
 * which gives back the time scale before telling the owner. Changes set a flag that the next
 * Present consumes.
 */
#include "engine/services/ad_stage.h"

#include <algorithm>

#include "engine/core/runtime.h"

namespace parkade {

const char* AdScreenPositionName(AdScreenPosition p) {
    switch (p) {
        case AdScreenPosition::Top: return "top";
        case AdScreenPosition::TopRight: return "topRight";
        case AdScreenPosition::BottomCenter: return "bottomCenter";
    }
    return "top";
}

const char* AdBannerSizeName(AdBannerSize s) {
    return s == AdBannerSize::FullWidth ? "fullWidth" : "standard";
}

AdStage::AdStage(Runtime& runtime) : runtime_(runtime) {}

AdStage::~AdStage() = default;

uint64_t AdStage::AddBanner(StageBanner banner) {
    banner.id = nextId_++;
    banners_.push_back(std::move(banner));
    Changed();
    return banners_.back().id;
}

void AdStage::RemoveBanner(uint64_t id) {
    if (std::erase_if(banners_, [id](const StageBanner& b) { return b.id == id; }) > 0) Changed();
}

void AdStage::ClickBanner(uint64_t id) {
    if (full_) return;
    auto it = std::find_if(banners_.begin(), banners_.end(), [id](const StageBanner& b) { return b.id == id; });
    if (it == banners_.end() || !it->onClick) return;
    // Call a copy, since removing the banner inside the handler would destroy the function while
    // it runs.
    auto onClick = it->onClick;  // it may take its own banner away
    onClick();
}

uint64_t AdStage::ShowFullScreen(FullScreenAd ad) {
    if (full_) return 0;
    full_ = std::move(ad);
    fullId_ = nextId_++;
    elapsed_ = 0;
    // Remember the running scale before zeroing it; End restores it, so a game at 0.5 resumes at
    // 0.5.
    if (full_->holdsGame) {
        heldScale_ = runtime_.time().timeScale;
        holding_ = true;
        runtime_.SetTimeScale(0);
    }
    Changed();
    return fullId_;
}

void AdStage::RemoveFullScreen(uint64_t id) {
    if (full_ && fullId_ == id) End(AdEnd::Removed);
}

double AdStage::CountdownLeft() const {
    if (!full_) return 0;
    const double end = full_->kind == FullScreenKind::Interstitial ? full_->closeDelay : full_->length;
    return std::max(0.0, end - elapsed_);
}

bool AdStage::CloseAvailable() const {
    return full_ && full_->kind == FullScreenKind::Interstitial && elapsed_ >= full_->closeDelay;
}

bool AdStage::SkipAvailable() const { return full_ && full_->kind == FullScreenKind::Video; }

void AdStage::Close() {
    if (CloseAvailable()) End(AdEnd::Closed);
}

void AdStage::Skip() {
    if (SkipAvailable()) End(AdEnd::Skipped);
}

void AdStage::Advance(double seconds) {
    if (!full_) return;
    elapsed_ += seconds;
    if (full_->kind == FullScreenKind::Video) {
        // A long frame that passes both marks counts as finished: with a skip at 1 and a length of
        // 5, a jump from 0 to 6 ends as Finished.
        if (full_->autoSkipAt && elapsed_ >= *full_->autoSkipAt && elapsed_ < full_->length)
            return End(AdEnd::Skipped);
        if (elapsed_ >= full_->length) return End(AdEnd::Finished);
    }
}

void AdStage::KeepHolding() {
    // A scale of 0 is taken as still held, so a script setting 0 leaves the remembered value
    // unchanged.
    if (!holding_ || runtime_.time().timeScale == 0) return;
    heldScale_ = runtime_.time().timeScale;
    runtime_.SetTimeScale(0);
}

void AdStage::End(AdEnd how) {
    // Move the ad out and clear the slot first, so that onEnd finds the stage free and may show
    // another ad.
    FullScreenAd ad = std::move(*full_);
    full_.reset();
    if (holding_) {
        holding_ = false;
        runtime_.SetTimeScale(heldScale_);
    }
    Changed();
    if (ad.onEnd) ad.onEnd(how);
}

void AdStage::SetPresenter(std::unique_ptr<AdPresenter> presenter) {
    presenter_ = std::move(presenter);
    changed_ = true;
}

void AdStage::Present() {
    // While a full-screen ad is up it is redrawn without a change, because Advance moves the
    // countdown without setting the flag.
    if (!presenter_ || (!changed_ && !full_)) return;
    // Cleared before drawing, so a change made during the call is kept for the next one.
    changed_ = false;
    presenter_->Present();
}

}  // namespace parkade
