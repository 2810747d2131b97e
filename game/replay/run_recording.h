#pragma once
// One attempt at a level as the player drove it: what the car drove on in every fixed step, each
// frame's length and time scales, the fork's buttons, the random generator and fixed step the
// level started from, and how it ended. The simulation is deterministic, so feeding these to a
// fresh load of the level runs the same attempt again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/math/vec.h"

namespace parkade {

enum class RunEnding : uint8_t { None, Complete, TimeUp, Failed };
std::string_view RunEndingName(RunEnding ending);

struct RecordedStep {
    enum Flags : uint8_t {
        kHandbrake = 1,
        kOverride = 2,  // a driver program's inputs (the autopilot) rather than the player's
        kReverse = 4,
    };
    float gas = 0, brake = 0, steer = 0;
    uint8_t flags = 0;
    bool operator==(const RecordedStep&) const = default;
};

struct RecordedFrame {
    enum Flags : uint8_t { kForkUp = 1, kForkDown = 2 };
    double seconds = 0;  // the frame's real length as the game clock took it
    // The time scale as the frame began and as its fixed steps were counted: a pause or a slow
    // motion zone, whatever set it.
    float frameTimeScale = 1, stepTimeScale = 1;
    uint8_t flags = 0;
    uint32_t firstStep = 0, stepCount = 0;  // in RunRecording::steps
};

// Where the car was, every kTrackInterval seconds of level time: what a ghost of the run drives
// along, with no simulation of its own.
struct TrackPoint {
    Vec3 position;
    Quat rotation;
};
constexpr float kTrackInterval = 0.1f;

struct RunRecording {
    int32_t level = 0;
    int32_t vehicle = 0;
    Random::State random{};
    float fixedStep = 0.02f;
    std::vector<RecordedFrame> frames;
    std::vector<RecordedStep> steps;
    std::vector<TrackPoint> track;
    // How the attempt ended (or stands, while it runs), as the level saw it.
    RunEnding ending = RunEnding::None;
    float timeLeft = 0;
    int32_t health = 0;

    void AddFrame(RecordedFrame frame, std::span<const RecordedStep> frameSteps);
    std::span<const RecordedStep> StepsOf(const RecordedFrame& frame) const {
        return std::span<const RecordedStep>(steps).subspan(frame.firstStep, frame.stepCount);
    }
    // The car at `seconds` of level time, between the track's points; the last point once the
    // track is over. False when there is no track.
    bool TrackAt(double seconds, TrackPoint& out) const;
};

// A compact binary form: identical frames in a row (with their steps) are stored once with their
// count, values by how they differ from the step before, the track to the millimetre, all of it
// deflated after the header. Decoding checks every count against the bytes that are there, so no
// input can make it read past the end or allocate more than the file could hold.
std::string EncodeRecording(const RunRecording& run);
std::optional<RunRecording> DecodeRecording(std::string_view bytes, std::string* error = nullptr);

// Whole-file forms; saving replaces the file atomically.
bool SaveRecording(const std::filesystem::path& file, const RunRecording& run,
                   std::string* error = nullptr);
std::optional<RunRecording> LoadRecording(const std::filesystem::path& file,
                                          std::string* error = nullptr);

}  // namespace parkade
