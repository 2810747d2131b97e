/*
 * Builds one run of the game in the constructor, each step resting on those before it: data
 * folder, logs, preferences, systems, content, then the scene list. RunFrame then drives either
 * the player's runtime or a watched replay, never both in one step, and passes control between
 * them by setting and clearing watch_. While a replay is up the player's runtime is not stepped
 * and its sound is suspended; StopWatching undoes both. Set-up errors are thrown with a message,
 * while a missing ads object or an unplayable replay is only logged and the game goes on.
 */
#include "app/game_host.h"

#include <stdexcept>

#include "app/game_catalog.h"
#include "app/replay_watch.h"
#include "game/ads/register_ads.h"
#include "game/art/game_art.h"
#include "game/controls/register_controls.h"
#include "game/demo/register_demo.h"
#include "game/level/parking.h"
#include "game/level/register_level.h"
#include "game/level/register_parking_help.h"
#include "game/level/register_triggers.h"
#include "game/menus/register_menus.h"
#include "game/assist/register_assist.h"
#include "game/replay/register_replay.h"
#include "game/replay/replay_requests.h"
#include "game/results/register_results.h"
#include "game/settings/register_settings.h"
#include "game/shop/register_shop.h"
#include "game/state/register_state.h"
#include "game/state/save_notice.h"
#include "game/ui/register_ui.h"
#include "engine/audio_backend/null_audio.h"
#include "engine/data/atomic_file.h"
#include "engine/data/data_files.h"
#include "engine/data/data_folder.h"
#include "engine/data/data_folder_service.h"
#include "engine/data/file_log_sink.h"
#include "engine/data/jsonl_analytics_sink.h"
#include "engine/data/memory_pref_store.h"
#include "engine/data/sqlite_pref_store.h"
#include "engine/graphics/graphics_components.h"
#include "engine/graphics/scene_graphics.h"
#include "engine/physics/mesh_provider.h"
#include "engine/physics/register_physics.h"
#include "engine/scene_files/content_root.h"
#include "engine/scene_files/scene_file_error.h"
#include "engine/scene_files/scene_file_loader.h"
#include "engine/scene_files/scene_list.h"
#include "engine/services/ad_networks.h"
#include "engine/services/ad_screen.h"
#include "engine/sound/audio_source.h"
#include "engine/sound/sound_system.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/register_ui.h"
#include "engine/ui/ui_system.h"
#include "packages/vehicle/register_vehicle_package.h"

namespace parkade {

namespace {

// The ads object, as the start-up scene holds it.
constexpr const char* kAdsObjectFile = "prefabs/ui/ads.json";

// ads.json in the data folder, if there is one, then the --ads mode over it. A broken file is
// named in the log and the defaults are used.
AdSettings LoadAdSettings(const Log& log, const std::filesystem::path& folder,
                          std::optional<AdMode> mode) {
    AdSettings settings;
    const auto file = folder / kAdSettingsFileName;
    // The error_code form does not throw; a folder that cannot be examined counts as having no
    // ads.json.
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::string error;
        auto text = ReadWholeFile(file);
        if (!text)
            log.Write(std::string(kAdSettingsFileName) + " cannot be read; the ad networks use their defaults");
        else if (!ParseAdSettings(*text, settings, error))
            log.Write(std::string(kAdSettingsFileName) + ": " + error + "; the ad networks use their defaults");
    }
    // Applied last, so the command line wins whether the file was read, broken or absent.
    if (mode) settings.mode = *mode;
    return settings;
}
}  // namespace

void RegisterAllComponents() {
    // Each GameHost calls this, and a process may build several, but the registry is shared, so
    // only the first call registers. The flag is plain and set before the work: calls must not
    // overlap, and one that throws is not tried again.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterGraphicsComponents();
    RegisterSoundComponents();
    RegisterUiComponents();
    RegisterPhysicsComponents();
    RegisterVehiclePackage();
    RegisterGameStateComponents();
    RegisterGameUiComponents();
    RegisterGameResultsComponents();
    RegisterParkingComponents();
    RegisterLevelComponents();
    RegisterTriggerComponents();
    RegisterParkingHelpComponents();
    RegisterControlsComponents();
    RegisterDemoComponents();
    RegisterMenuComponents();
    RegisterShopComponents();
    RegisterAdsComponents();
    RegisterReplayComponents();
    RegisterAssistComponents();
    RegisterSettingsComponents();
}

GameHost::GameHost(HostConfig config) : runtime_(std::make_unique<Runtime>()) {
    RegisterAllComponents();
    RegisterGameArt(assets_);
    Runtime& rt = *runtime_;

    // Comes before the logs and preferences because their files live in this folder. The message
    // is rewrapped so the player learns which part of the set-up failed.
    try {
        dataFolder_ = ResolveDataFolder(config.dataDir);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Cannot use the data folder: ") + e.what());
    }
    rt.services().Add<DataFolderService>(dataFolder_);
    auto logFile = std::make_shared<FileLogSink>(dataFolder_ / kPlayerLogFileName);
    rt.log().AddSink(logFile);
    if (config.logToStderr) rt.log().AddSink(std::make_shared<StderrLogSink>());
    rt.analytics().AddSink(std::make_shared<JsonlAnalyticsSink>(dataFolder_ / kAnalyticsFileName));
    if (config.capture) {
        logCapture_ = std::make_shared<MemoryLogSink>();
        analyticsCapture_ = std::make_shared<MemoryAnalyticsSink>();
        rt.log().AddSink(logCapture_);
        rt.analytics().AddSink(analyticsCapture_);
    }
    // Tested only after the other sinks are attached, so the warning can still reach stderr or the
    // capture when the file itself cannot take it.
    if (!logFile->IsOpen()) rt.log().Write("The log file could not be opened in the data folder");

    // The SQLite store is handed the log, so it is opened once the sinks are in place.
    rt.SetPrefs(config.inMemoryPrefs ? MakeMemoryPrefStore()
                                     : OpenSqlitePrefStore(dataFolder_ / kPrefsFileName, rt.log()));
    if (config.seed) rt.random().Seed(*config.seed);
    ApplyStoredControlSettings(rt);

    // Systems; the order they run in is runtime_system.h's, not this one.
    SceneGraphics& graphics = rt.AddSystem<SceneGraphics>();
    // Before the interface: a full-screen ad covers the screen before the frame's pointers are
    // routed, and is drawn in the same frame.
    AdNetworks& ads = rt.AddSystem<AdNetworks>(rt, LoadAdSettings(rt.log(), dataFolder_, config.adMode));
    ads.stage().SetPresenter(std::make_unique<AdScreen>(rt, ads.stage()));
    UiSystem& ui = rt.AddSystem<UiSystem>(rt);
    fonts_ = std::move(config.fonts);
    startNotes_ = std::move(config.startNotes);
    if (fonts_) ui.SetFonts(fonts_);
    rt.AddSystem<TweenService>();
    AddSaveNotice(rt);
    // Both callbacks reach assets_ through this host. runtime_ is declared first and so destroyed
    // last, after assets_, which means neither may be called while the runtime is being torn down.
    rt.AddSystem<SoundSystem>(rt, config.audio ? std::move(config.audio) : std::make_unique<NullAudio>(),
                              [this](std::string_view n) { return assets_.Sound(n); },
                              [this](std::string_view n) { assets_.ReleaseSoundSamples(n); });

    try {
        contentRoot_ = FindContentRoot();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Cannot find the game's content: ") + e.what());
    }
    auto materials = ReadWholeFile(contentRoot_ / "materials.json");
    if (!materials) throw std::runtime_error("Cannot read " + (contentRoot_ / "materials.json").string());
    std::string error;
    if (!graphics.materials().LoadJson(*materials, error))
        throw std::runtime_error("content/materials.json: " + error);

    // The catalog keeps references to the material list and assets_, not copies. It is made after
    // materials.json has loaded and before the scene files are registered, which are given it.
    catalog_ = std::make_unique<GameCatalog>(graphics.materials(), assets_);
    try {
        RegisterSceneFiles(rt, contentRoot_, *catalog_);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("The scene list is broken: ") + e.what());
    }
    // Static triangle-mesh colliders (ramps, ground) take their meshes from our asset library.
    rt.GetService<MeshProvider>().Set([this](std::string_view n) { return assets_.Mesh(n); });
}

GameHost::~GameHost() {
    // A watch was built with the player's preferences, so it ends while the runtime is still
    // whole.
    watch_.reset();
    // The library goes before the runtime: nothing torn down with the scenes may read it.
    runtime_->services().Remove<MeshProvider>();
}

// The level and vehicle are stored even when they do not decide the scene: --level 3 --scene X
// saves level 3 and opens X. Without --scene, any of --level, --vehicle or --demo opens "Game
// Play"; with none of them the start-up scene stays.
std::string GameHost::FirstScene(const Options& o) {
    Runtime& rt = *runtime_;
    if (o.level) rt.prefs().SetInt("Level", *o.level);
    if (o.vehicle) rt.prefs().SetInt("Vehicle", *o.vehicle);
    std::string first = rt.scenes().StartupScene();
    if (o.scene)
        first = *o.scene;
    else if (o.level || o.vehicle || o.demo)
        first = "Game Play";
    // Compares the final choice, so naming the start-up scene with --scene does not bring a second
    // ads object.
    if (first != rt.scenes().StartupScene()) BringAdsObject();
    return first;
}

void GameHost::BringAdsObject() {
    if (adsObjectBrought_) return;
    // Set before building, so a failed build is logged once and not repeated by later calls.
    adsObjectBrought_ = true;
    SceneLoadResult built = BuildObjects("Ads", kAdsObjectFile);
    if (!built.scene) {
        runtime_->log().Write("The ads object cannot be built: " + built.error +
                              "; the game runs without adverts");
        return;
    }
    runtime_->KeepAcrossLoads(std::move(built.scene));
}

// Needs the content root and catalog, which the constructor sets up last. A null scene in the
// result means failure, with the reason in its error.
SceneLoadResult GameHost::BuildObjects(std::string sceneName, std::string file) {
    SceneFileOptions options;
    options.contentRoot = contentRoot_;
    options.catalog = catalog_.get();
    return LoadSceneFiles(*runtime_, std::move(sceneName), {std::move(file)}, options);
}

Runtime& GameHost::front() { return watch_ ? watch_->runtime() : *runtime_; }

void GameHost::SetReplayOutput(ReplayOutput output) {
    replayOutput_ = std::make_unique<ReplayOutput>(std::move(output));
}

// Runs the replay's frame and returns, or else the player's. When Step returns false the replay is
// over, and the call falls through to the player's game, so no frame is lost in the change.
void GameHost::RunFrame(double seconds) {
    if (watch_) {
        if (watch_->Step(seconds)) return;
        StopWatching();
    }
    runtime_->RunFrame(seconds);
    // Asked after the player's frame has finished, so the runtime is not halted halfway through
    // one. Null means no replay was requested.
    std::shared_ptr<const RunRecording> asked = runtime_->GetService<ReplayRequests>().Take();
    if (!asked) return;
    Input& in = runtime_->input();
    // Kept in a local until its error has been checked. A failed replay therefore leaves watch_
    // null and the player's sound running, and the next frame is the player's as usual.
    auto watch = std::make_unique<ReplayWatch>(std::move(asked), runtime_->prefs(),
                                               replayOutput_ ? *replayOutput_ : ReplayOutput{},
                                               in.ScreenWidth(), in.ScreenHeight());
    if (!watch->error().empty()) {
        runtime_->log().Write("The replay cannot be shown: " + watch->error());
        return;
    }
    watch_ = std::move(watch);
    if (SoundSystem* sound = runtime_->System<SoundSystem>()) sound->SetSuspended(true);
    runtime_->log().Write("Watching a replay");
}

void GameHost::PauseWatching() {
    if (watch_) watch_->Pause();
}

// Does nothing without a watch, so a second call neither releases keys nor touches the sound.
void GameHost::StopWatching() {
    if (!watch_) return;
    watch_.reset();
    // Keys let go while the replay had them would read as held for ever.
    Input& in = runtime_->input();
    // Starts at 1 to pass over the zero value. Each key still read as down gets a queued release;
    // when RunFrame ends the replay, these are queued before the player's frame that follows.
    for (size_t k = 1; k < static_cast<size_t>(Key::Count); ++k)
        if (in.GetKey(static_cast<Key>(k))) in.QueueKey(static_cast<Key>(k), false);
    // Matches the suspension made when the watch began, and comes after the watch is gone so the
    // two games are not heard together.
    if (SoundSystem* sound = runtime_->System<SoundSystem>()) sound->SetSuspended(false);
}

}  // namespace parkade
