/*
 * Adds five ad component types to the global type registry; RewardButton is not among them, since
 * it is abstract and cannot be instantiated.
 */
#include "game/ads/register_ads.h"

#include "engine/core/type_info.h"
#include "game/ads/ads.h"
#include "game/ads/free_cash.h"
#include "game/ads/my_admob_script.h"
#include "game/ads/my_video_ad_script.h"
#include "game/ads/rewarded_video_button.h"

namespace parkade {

void RegisterAdsComponents() {
    auto& r = TypeRegistry::Global();
    r.Add<Ads>();
    r.Add<MyAdmobScript>();
    r.Add<MyVideoAdScript>();
    r.Add<RewardedVideoButton>();
    r.Add<FreeCash>();
}

}  // namespace parkade
