// The simulated ad networks: ads (change the mode), ad_state (what is on the screen and what each
// network has loaded).
#include "app/automation/commands.h"
#include "app/automation/session.h"
#include "engine/services/ad_networks.h"

namespace parkade::automation {
namespace {

// Rounded as the driver's other numbers are.
Json Number(double v) { return ValueToJson(FieldValue(v), nullptr); }

// The command fails with an error reply when the runtime has no AdNetworks system, so callers can
// use the returned reference without a null check.
AdNetworks& Networks(Session& s) {
    AdNetworks* n = s.rt().System<AdNetworks>();
    if (!n) throw CommandError("this game has no ad networks");
    return *n;
}

// Gives JSON null when nothing covers the screen, so the "fullScreen" key of ad_state is present
// either way and a script can compare it with null.
Json FullScreenState(const AdStage& stage) {
    const FullScreenAd* ad = stage.fullScreen();
    if (!ad) return nullptr;
    Json j = Json::object();
    j["network"] = ad->network;
    // Whatever is not Video is reported as "interstitial", so a further FullScreenKind would need
    // its own case here.
    j["kind"] = ad->kind == FullScreenKind::Video ? "video" : "interstitial";
    j["label"] = ad->label;
    j["countdown"] = Number(stage.CountdownLeft());
    j["close"] = stage.CloseAvailable();
    j["skip"] = stage.SkipAvailable();
    j["holdsGame"] = ad->holdsGame;
    return j;
}

}  // namespace

// The mode name is checked before the networks are looked up, so a bad name gets the list of valid
// ones even in a game without ads. The accepted name is echoed as it was sent.
void CmdAds(Session& s, const Json& cmd, Json& reply) {
    const std::string name = StringArg(cmd, "mode");
    std::optional<AdMode> mode = AdModeFromName(name);
    if (!mode) throw CommandError("\"mode\" must be one of " + AdModeNames());
    Networks(s).SetMode(*mode);
    reply["mode"] = name;
}

// Runs no frame: it reports the stage and both networks as the last frame or command left them.
void CmdAdState(Session& s, const Json&, Json& reply) {
    AdNetworks& n = Networks(s);
    const AdStage& stage = n.stage();
    reply["mode"] = std::string(AdModeName(n.settings().mode));
    Json banners = Json::array();
    for (const StageBanner& b : stage.banners())
        banners.push_back({{"network", b.network},
                           {"position", AdScreenPositionName(b.position)},
                           {"size", AdBannerSizeName(b.size)},
                           {"label", b.label}});
    reply["banners"] = std::move(banners);
    reply["fullScreen"] = FullScreenState(stage);

    Json mobile = Json::object();
    mobile["initialized"] = n.mobile().initialized();
    Json ads = Json::array();
    // ForEachAd can still visit ads that were destroyed, hence the filter inside the callback.
    n.mobile().ForEachAd([&](const MobileAd& ad) {
        if (!ad.isDestroyed())
            ads.push_back({{"kind", ad.kind()}, {"adUnit", ad.adUnit()}, {"state", ad.stateName()}});
    });
    mobile["ads"] = std::move(ads);
    reply["mobile"] = std::move(mobile);

    Json video = Json::object();
    video["initialized"] = n.video().initialized();
    Json ready = Json::object();
    // Keyed by placement id, so a script reads ready["some id"] directly; if two placements shared
    // an id, the later one would win.
    for (const VideoAdNetwork::Placement& p : n.video().placements()) ready[p.id] = p.ready;
    video["ready"] = std::move(ready);
    reply["video"] = std::move(video);
}

}  // namespace parkade::automation
