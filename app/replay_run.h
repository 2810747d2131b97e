#pragma once
// Plays a recorded attempt again in a game of its own: its own runtime, a preference store in
// memory and a scratch data folder, so that watching a run never pays, stores or unlocks
// anything in the player's game.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/pref_store.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "game/replay/run_recording.h"

namespace parkade {

class AudioBackend;
class GameHost;
class GameManager;
class ReplayFeeder;
class Runtime;

struct ReplayPose {
    Vec3 position;
    Quat rotation;
    bool operator==(const ReplayPose&) const = default;
};

struct ReplayOutcome {
    bool played = false;
    std::string error;  // why it could not be played
    RunEnding ending = RunEnding::None;
    float timeLeft = 0;
    int32_t health = 0;
    size_t frames = 0;
    // The car at the end of every sixtieth frame (a second of the usual frame rate), then at the
    // last frame.
    std::vector<ReplayPose> poses;
};

ReplayOutcome PlayRecording(const RunRecording& run);

// The recording's level loaded in a game of its own, ready to play its frames one by one.
class ReplayGame {
public:
    // `settings` go into the replay's store before the level loads (the player's environment,
    // sound and assist, for a watched replay); the level and vehicle are the recording's. No
    // `audio`: the replay is silent.
    explicit ReplayGame(std::shared_ptr<const RunRecording> run,
                        const std::vector<PrefEntry>& settings = {},
                        std::unique_ptr<AudioBackend> audio = nullptr);
    ~ReplayGame();
    ReplayGame(const ReplayGame&) = delete;
    ReplayGame& operator=(const ReplayGame&) = delete;

    // Empty when the game is ready; else why it could not be set up.
    const std::string& error() const { return error_; }
    GameHost& host() { return *host_; }
    Runtime& runtime();
    GameManager& manager() { return *manager_; }
    const RunRecording& recording() const { return *run_; }

    size_t played() const { return next_; }
    bool finished() const { return next_ >= run_->frames.size(); }
    const RecordedFrame& nextFrame() const { return run_->frames[next_]; }
    // Plays the next recorded frame as it was recorded.
    void PlayFrame();
    // A frame of `seconds` in which the recorded game stands still (no steps, time scale 0),
    // for a paused replay and the hold after its end; the interface over it still runs.
    void StandStill(double seconds);

private:
    struct Scratch {
        std::filesystem::path path;
        Scratch();
        ~Scratch();
    };

    std::shared_ptr<const RunRecording> run_;
    Scratch scratch_;
    std::unique_ptr<GameHost> host_;
    GameManager* manager_ = nullptr;
    ReplayFeeder* feeder_ = nullptr;
    size_t next_ = 0;
    std::string error_;
};

}  // namespace parkade
