#include "game/ads/ad_facade.h"

namespace parkade {
namespace {
// Not owned: the ads object owns its facade and clears this before it goes.
AdFacade* registered = nullptr;
}  // namespace

AdFacade* RegisteredAds() {
    return registered;
}

void RegisterAds(AdFacade* ads) {
    registered = ads;
}

}  // namespace parkade
