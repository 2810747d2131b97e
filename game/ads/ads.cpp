/*
 * Passes the advert calls of screens and buttons on to the managers referenced by admob and
 * videoAds, and settles which ads object stays. On its first frame an object either registers with
 * the runtime's AdsInstance and is kept across scene loads, or finds another one there and
 * destroys itself. Forwarding does nothing while the manager's reference is empty.
 */
#include "game/ads/ads.h"

#include "engine/core/runtime.h"
#include "game/ads/ads_instance.h"
#include "game/ads/my_admob_script.h"
#include "game/ads/my_video_ad_script.h"
#include "game/state/pref_keys.h"

namespace parkade {

Ads* Ads::instance(Runtime& rt) { return rt.GetService<AdsInstance>().get(); }

void Ads::FirstFrame() {
    Runtime& rt = runtime();
    AdsInstance& registered = rt.GetService<AdsInstance>();
    // A registered object that has been destroyed reads as null, so a later one can take its
    // place.
    if (Ads* live = registered.get(); live && live != this) {
        // Removes the whole object and not just this component; returning here keeps the
        // registered one in place.
        rt.Destroy(object());
        return;
    }
    rt.KeepAcrossLoads(object());
    registered.Register(*this);
}

void Ads::showAdmobBannerOne() {
    if (MyAdmobScript* a = admob.get()) a->RequestBannerOne();
}

void Ads::hideAdmobBannerOne() {
    if (MyAdmobScript* a = admob.get()) a->HideBannerOne();
}

void Ads::showAdmobBannerTwo() {
    if (MyAdmobScript* a = admob.get()) a->RequestBannerTwo();
}

void Ads::hideAdmobBanenrTwo() {
    if (MyAdmobScript* a = admob.get()) a->HideBannerTwo();
}

void Ads::showAdmobSmartBanner() {
    if (MyAdmobScript* a = admob.get()) a->RequestSmartBanner();
}

void Ads::hideAdmobSmartBanner() {
    if (MyAdmobScript* a = admob.get()) a->HideSmartBanner();
}

void Ads::showAdmobInterstitial() {
    if (MyAdmobScript* a = admob.get()) a->ShowInterstitial();
}

void Ads::showAdmobRewardedVideo() {
    if (MyAdmobScript* a = admob.get()) a->ShowRewardedAd();
}

void Ads::showVideoInterstitial() {
    if (MyVideoAdScript* v = videoAds.get()) v->ShowInterstitial();
}

// Only stores the flag in the preferences; a banner already showing is not hidden here.
void Ads::RemoveAds() { runtime().prefs().SetInt(pref_keys::kRemoveAds, 1); }

void Ads::Reflect(TypeBuilder<Ads>& t) {
    t.field("admob", &Ads::admob);
    t.field("videoAds", &Ads::videoAds);
    t.field("testMode", &Ads::testMode);
    t.method("showAdmobBannerOne", &Ads::showAdmobBannerOne);
    t.method("hideAdmobBannerOne", &Ads::hideAdmobBannerOne);
    t.method("showAdmobBannerTwo", &Ads::showAdmobBannerTwo);
    // Spelled as the method is; a binding by name has to use exactly this string.
    t.method("hideAdmobBanenrTwo", &Ads::hideAdmobBanenrTwo);
    t.method("showAdmobSmartBanner", &Ads::showAdmobSmartBanner);
    t.method("hideAdmobSmartBanner", &Ads::hideAdmobSmartBanner);
    t.method("showAdmobInterstitial", &Ads::showAdmobInterstitial);
    t.method("showAdmobRewardedVideo", &Ads::showAdmobRewardedVideo);
    t.method("showVideoInterstitial", &Ads::showVideoInterstitial);
    t.method("showVideoBanner", &Ads::showVideoBanner);
    t.method("hideVideoBanner", &Ads::hideVideoBanner);
    t.method("showVideoRewardedVideo", &Ads::showVideoRewardedVideo);
    t.method("RemoveAds", &Ads::RemoveAds);
}

}  // namespace parkade
