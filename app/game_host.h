#pragma once
// Everything a run of the game needs, set up the same way for the window, headless runs, the
// automation driver and the tests: data folder and logs, preference store, the runtime with its
// systems, the generated assets and the shipped scenes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/assets/asset_library.h"
#include "engine/core/runtime.h"
#include "engine/services/ad_settings.h"

namespace parkade {

class AudioBackend;
class FontSet;
class GameCatalog;
class Renderer;
class ReplayWatch;
struct ReplayOutput;
class SceneGraphics;
struct SceneLoadResult;

struct HostConfig {
    std::optional<std::filesystem::path> dataDir;
    bool inMemoryPrefs = false;      // unit tests only
    std::optional<uint64_t> seed;
    std::unique_ptr<AudioBackend> audio;  // null: the null backend
    bool logToStderr = false;
    bool capture = false;            // keep log lines and events in memory (automation driver)
    // How the simulated ad networks behave (--ads); over the mode of ads.json in the data folder.
    std::optional<AdMode> adMode;
    // The interface fonts; null: the interface loads them itself when it first lays out text.
    std::shared_ptr<const FontSet> fonts;
    // Lines for player.log that follow its first line (the version): the audio device, ...
    std::vector<std::string> startNotes;
};

class GameHost {
public:
    // Throws std::runtime_error with a message for the player when the data folder, the content
    // or the scene list cannot be set up.
    explicit GameHost(HostConfig config);
    ~GameHost();

    // The player's game. While a replay is watched it waits, untouched, at its result window.
    Runtime& runtime() { return *runtime_; }
    // Whose input the window and the driver feed and whose picture is shown: the watched
    // replay's game while there is one, else the player's.
    Runtime& front();
    bool watching() const { return watch_ != nullptr; }
    // One frame of the game: the player's, or the watched replay's while one is up. A replay
    // asked for in the player's frame starts after it; one that ends gives the same frame back
    // to the player's game.
    void RunFrame(double seconds);
    // Where a watched replay is drawn and heard (the window's renderer, a sound device of its
    // own); by default neither (headless).
    void SetReplayOutput(ReplayOutput output);
    void StopWatching();
    // A watched replay waits, paused, while the window is in the background.
    void PauseWatching();
    AssetLibrary& assets() { return assets_; }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const std::filesystem::path& contentRoot() const { return contentRoot_; }
    const std::shared_ptr<const FontSet>& fonts() const { return fonts_; }
    const std::vector<std::string>& startNotes() const { return startNotes_; }
    std::shared_ptr<MemoryLogSink> logCapture() { return logCapture_; }
    std::shared_ptr<MemoryAnalyticsSink> analyticsCapture() { return analyticsCapture_; }

    // Stores --level/--vehicle as the menus would, and picks the first scene. A first scene
    // other than the start-up one gets the ads object that the start-up scene would have kept.
    std::string FirstScene(const Options& options);
    // Puts the ads object (the ad facade and both ad managers) among the objects kept across
    // loads, once per game; its facade registers at the next frame, before the first frame of
    // the scene loaded next. The start-up scene brings its own.
    void BringAdsObject();
    // The objects of one content file, built as a scene of their own for this game.
    SceneLoadResult BuildObjects(std::string sceneName, std::string file);

private:
    std::unique_ptr<Runtime> runtime_;
    AssetLibrary assets_;
    std::unique_ptr<GameCatalog> catalog_;
    std::filesystem::path dataFolder_, contentRoot_;
    std::shared_ptr<const FontSet> fonts_;
    std::vector<std::string> startNotes_;
    std::shared_ptr<MemoryLogSink> logCapture_;
    std::shared_ptr<MemoryAnalyticsSink> analyticsCapture_;
    bool adsObjectBrought_ = false;
    std::unique_ptr<ReplayOutput> replayOutput_;
    std::unique_ptr<ReplayWatch> watch_;
};

// Adds every component type of the engine, the vehicle package and the game to the registry.
void RegisterAllComponents();

}  // namespace parkade
