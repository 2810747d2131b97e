/*
 * Draws the ad stage's current state as UI objects in the persistent scene. Present runs the whole
 * path: it builds the object tree if needed, matches the banner strips and the full-screen panel
 * to the stage, then holds or releases the game's sound. State flows one way, from stage to
 * widgets, and clicks go back as calls on the stage whose effect shows at a later Present. The
 * shown and held members remember what was last applied, so texts and sound are touched only on a
 * change.
 */
#include "engine/services/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/sound/sound_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace parkade {
namespace {

struct Rect {
    Vec2 anchorMin, anchorMax, pivot, size, position;
};

// Reuses a RectTransform that is already there, so it can be called again on the same object, as
// ShowBanners does for each strip.
RectTransform& Place(SceneObject& o, const Rect& r) {
    auto* rt = o.GetComponent<RectTransform>();
    if (!rt) rt = &o.AddComponent<RectTransform>();
    rt->SetAnchorMin(r.anchorMin);
    rt->SetAnchorMax(r.anchorMax);
    rt->SetPivot(r.pivot);
    rt->SetSizeDelta(r.size);
    rt->SetAnchoredPosition(r.position);
    return *rt;
}

const Rect kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};

Rect BannerRect(const StageBanner& b) {
    const Vec2 standard{640, 100};
    // Only Top leaves the switch, so the banner's size is looked at for that position alone; the
    // other two use the standard rectangle.
    switch (b.position) {
        case AdScreenPosition::TopRight: return {{1, 1}, {1, 1}, {1, 1}, standard, {0, 0}};
        case AdScreenPosition::BottomCenter: return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, standard, {0, 0}};
        case AdScreenPosition::Top: break;
    }
    // The anchors span the parent's width, so the 0 in the size adds nothing to that width and the
    // strip is 100 high.
    if (b.size == AdBannerSize::FullWidth) return {{0, 1}, {1, 1}, {0.5f, 1}, {0, 100}, {0, 0}};
    return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, standard, {0, 0}};
}

Text& AddLabel(SceneObject& parent, const char* name, const Rect& r, float size, const char* text) {
    SceneObject& o = parent.AddChild(name);
    Place(o, r);
    Text& t = o.AddComponent<Text>();
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.bold = true;
    t.SetText(text);
    return t;
}

SceneObject& AddButton(SceneObject& parent, const char* name, const Rect& r, const char* label,
                       std::function<void()> onClick) {
    SceneObject& o = parent.AddChild(name);
    Place(o, r);
    o.AddComponent<Image>().color = {0.95f, 0.95f, 0.95f, 1};
    o.AddComponent<Button>().onClick.AddListener(std::move(onClick));
    AddLabel(o, "Label", kStretch, 40, label).color = {0.1f, 0.1f, 0.12f, 1};
    return o;
}

}  // namespace

AdScreen::AdScreen(Runtime& runtime, AdStage& stage) : runtime_(runtime), stage_(stage) {}

void AdScreen::Build() {
    // The old strips hang under the previous root. Dropping them makes BannerStrip create new
    // ones, from index 0, under the new one.
    strips_.clear();
    SceneObject& root = runtime_.persistentScene().CreateObject(kRootName);
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    root.AddComponent<RectTransform>();
    root_ = root;
    // Banners first, so that the full-screen panel, the later sibling, draws over them.
    SceneObject& banners = root.AddChild("Banners");
    Place(banners, kStretch);
    banners_ = banners;

    SceneObject& full = root.AddChild("Full Screen");
    Place(full, kStretch);
    full.AddComponent<Image>().color = {0.06f, 0.07f, 0.1f, 1};  // takes every hit
    full_ = full;
    SceneObject& card = full.AddChild("Card");
    Place(card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 460}, {0, 0}});
    Image& cardImage = card.AddComponent<Image>();
    cardImage.color = {0.16f, 0.36f, 0.66f, 1};
    cardImage.raycastTarget = false;
    title_ = AddLabel(full, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 200}, {0, 60}},
                      96, "");
    // Inside the card, the keys' hint included.
    countdown_ = AddLabel(full, "Countdown", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {840, 80}, {0, -120}},
                          48, "");
    countdown_->wrap = false;
    countdown_->shrinkToFit = true;
    SceneObject& bar = full.AddChild("Progress");
    Place(bar, {{0, 0}, {1, 0}, {0, 0}, {0, 16}, {0, 0}});
    Image& fill = bar.AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.color = {0.95f, 0.75f, 0.2f, 1};
    fill.raycastTarget = false;
    progress_ = fill;
    close_ = AddButton(full, "Close", {{1, 1}, {1, 1}, {1, 1}, {220, 110}, {-40, -40}}, "Close",
                       [this] { stage_.Close(); });
    skip_ = AddButton(full, "Skip", {{1, 0}, {1, 0}, {1, 0}, {220, 110}, {-40, 60}}, "Skip",
                      [this] { stage_.Skip(); });
    // The panel starts hidden, and a zero id makes ShowFullScreen fill in the new, still empty
    // title when it finds an ad with another id.
    full.SetActive(false);
    shownFullId_ = 0;
}

SceneObject& AdScreen::BannerStrip(size_t index) {
    // Creates strips up to the index asked for and keeps them for reuse; index 0 is named "Banner
    // 1".
    while (strips_.size() <= index) {
        SceneObject& s = banners_->AddChild("Banner " + std::to_string(strips_.size() + 1));
        s.AddComponent<RectTransform>();
        s.AddComponent<Image>().color = {0.12f, 0.3f, 0.55f, 1};  // its strip takes its hits
        // The captured size is taken before the strip is appended, so it equals the strip's own
        // index. The banner is looked up at click time because a strip shows whichever banner
        // holds that position now, and the bounds check covers a list that has since shrunk.
        s.AddComponent<Button>().onClick.AddListener([this, index = strips_.size()] {
            if (index < stage_.banners().size()) stage_.ClickBanner(stage_.banners()[index].id);
        });
        AddLabel(s, "Label", kStretch, 40, "");
        strips_.emplace_back(s);
    }
    return *strips_[index];
}

void AdScreen::Present() {
    // Builds on the first call, and again whenever one of these three handles is empty.
    if (!root_ || !full_ || !banners_) Build();
    ShowBanners();
    ShowFullScreen();
    const bool hold = stage_.fullScreenUp();
    // held_ changes only once a sound system has been told. Without one, the difference remains
    // and the next Present tries again.
    if (hold != held_)
        if (SoundSystem* sound = runtime_.System<SoundSystem>()) {
            sound->HoldSound(hold);
            held_ = hold;
        }
}

void AdScreen::ShowBanners() {
    const auto& banners = stage_.banners();
    for (size_t i = 0; i < banners.size(); ++i) {
        SceneObject& s = BannerStrip(i);
        // Placed on every call, since the banner at this index may have changed along with its
        // position or size.
        Place(s, BannerRect(banners[i]));
        if (Text* t = s.FindChild("Label")->GetComponent<Text>(); t->text() != banners[i].label)
            t->SetText(banners[i].label);
        if (!s.activeSelf()) s.SetActive(true);
    }
    // Spare strips are hidden, not destroyed: with three strips and one banner, indices 1 and 2 go
    // inactive.
    for (size_t i = banners.size(); i < strips_.size(); ++i)
        if (SceneObject* s = strips_[i].get(); s && s->activeSelf()) s->SetActive(false);
}

void AdScreen::ShowFullScreen() {
    SceneObject& full = *full_;
    const FullScreenAd* ad = stage_.fullScreen();
    if (!ad) {
        if (full.activeSelf()) full.SetActive(false);
        shownFullId_ = 0;
        return;
    }
    // Comparing ids rather than labels notices a new ad that follows another directly, even with
    // the same text.
    if (shownFullId_ != stage_.fullScreenId()) {
        shownFullId_ = stage_.fullScreenId();
        // No countdown of zero or more gives -1 below, so a new ad's countdown text is written at
        // once.
        shownSecond_ = -1;
        title_->SetText(ad->label);
        full.SetActive(true);
    }
    const bool video = ad->kind == FullScreenKind::Video;
    // Rounded up, so 4.2 seconds left shows 5, and 0 appears only when the time has run out.
    const int second = static_cast<int>(std::ceil(stage_.CountdownLeft()));
    const bool skip = stage_.SkipAvailable();
    // Changes at most once a second, and when the skip button comes.
    if (const int shown = second * 2 + (skip ? 1 : 0); shown != shownSecond_) {
        shownSecond_ = shown;
        if (video)
            countdown_->SetText("Video ends in " + std::to_string(second) +
                                (skip ? "   (Escape / B skips it)" : ""));
        else
            countdown_->SetText(second > 0 ? "Close in " + std::to_string(second)
                                           : "Return / A closes it");
    }
    // 7.5 seconds into a 30 second video fills 0.25. The length test avoids dividing by zero, min
    // caps an overrun at a full bar, and ads of another kind keep it empty.
    progress_->fillAmount =
        video && ad->length > 0 ? static_cast<float>(std::min(1.0, stage_.elapsed() / ad->length)) : 0;
    // Each button follows the stage's own answer, not the rounded countdown, and is switched only
    // when its state differs.
    if (SceneObject* c = close_.get(); c && c->activeSelf() != stage_.CloseAvailable())
        c->SetActive(stage_.CloseAvailable());
    if (SceneObject* s = skip_.get(); s && s->activeSelf() != stage_.SkipAvailable())
        s->SetActive(stage_.SkipAvailable());
}

}  // namespace parkade
