#pragma once
// The seam through which screens ask for adverts. The ads object, which survives scene loads,
// registers its one facade here; until it does (or after it has gone), callers skip their ad
// calls. Registration is by the owner, which unregisters before it is destroyed.
namespace parkade {

class AdFacade {
public:
    virtual ~AdFacade() = default;
    virtual void showAdmobSmartBanner() = 0;
    virtual void hideAdmobSmartBanner() = 0;
    virtual void showAdmobInterstitial() = 0;
    // The menus' banner and the video network's interstitial.
    virtual void showAdmobBannerOne() = 0;
    virtual void hideAdmobBannerOne() = 0;
    virtual void showVideoInterstitial() = 0;
};

// The registered facade, or null while none is registered.
AdFacade* RegisteredAds();
// Registers `ads` (null unregisters). A second registration replaces the first.
void RegisterAds(AdFacade* ads);

}  // namespace parkade
