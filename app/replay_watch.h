#pragma once
// A watched replay of the attempt just made: the recording played in a game of its own (see
// replay_run.h) with the replay's screen over it, drawn into the player's window while the
// player's game waits, untouched, at its result window. Pause, 1x / 2x, the cameras and exit are
// the screen's (ReplayControls); the replay ends by itself a moment after the attempt's end.
#include <functional>
#include <memory>
#include <string>

#include "app/replay_run.h"

namespace parkade {

class AudioBackend;
class FontSet;
class PrefStore;
class RenderSystem;
class Renderer;
class ReplayCameras;
class ReplayControls;

// Where a watched replay is shown and heard.
struct ReplayOutput {
    Renderer* renderer = nullptr;  // null: nothing is drawn (headless)
    std::shared_ptr<const FontSet> fonts;
    // A sound device of the replay's own (the player's is paused meanwhile); none: silent.
    std::function<std::unique_ptr<AudioBackend>()> audio;
};

class ReplayWatch {
public:
    // How long the last frame stays up before the player is back at the result window.
    static constexpr double kEndHoldSeconds = 1.5;

    // `player` is the player's store: its settings (environment, sound, assist) are copied, and
    // nothing is written to it. error() says why the replay could not be set up.
    ReplayWatch(std::shared_ptr<const RunRecording> run, const PrefStore& player,
                const ReplayOutput& output, int screenWidth, int screenHeight);
    // Gives back what was uploaded for the replay's pictures.
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    const std::string& error() const { return error_; }
    Runtime& runtime() { return game_.runtime(); }

    // One frame of the window, `seconds` long: the next recorded frame (two at 2x), or a still
    // one while paused or after the end. False once the replay is over: exit, or the hold after
    // the end has passed.
    bool Step(double seconds);
    // Paused as by its pause button (the window went to the background).
    void Pause();

private:
    void MakeWatchable();
    bool BuildScreen();

    ReplayGame game_;
    Renderer* renderer_ = nullptr;
    RenderSystem* render_ = nullptr;
    ReplayControls* controls_ = nullptr;
    double held_ = 0;
    std::string error_;
};

}  // namespace parkade
