#include "game/replay/run_recording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/time.h"
#include "engine/data/atomic_file.h"

namespace parkade {
namespace {

constexpr char kMagic[8] = {'P', 'K', 'R', 'U', 'N', '\r', '\n', '\0'};
constexpr uint32_t kVersion = 1;
constexpr size_t kRunBytes = 4 + 8 + 4 + 4 + 1 + 2;  // count, seconds, scales, flags, steps
constexpr size_t kStepBytes = 4 * 3 + 1;
// More than four hours at sixty frames a second, and the clock's own cap on a frame's steps.
constexpr uint64_t kMaxFrames = 1'000'000;
constexpr uint64_t kMaxTrackPoints = kMaxFrames;
constexpr size_t kTrackPointBytes = 4 * 7;
constexpr uint16_t kMaxStepsPerFrame = 1000;

class Writer {
public:
    template <typename T>
    void Put(T v) {
        // Little-endian on every machine we ship to; the assert keeps it honest.
        static_assert(std::endian::native == std::endian::little);
        out_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void Bytes(const char* p, size_t n) { out_.append(p, n); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <typename T>
    bool Get(T& v) {
        if (in_.size() - at_ < sizeof v) return false;
        std::memcpy(&v, in_.data() + at_, sizeof v);
        at_ += sizeof v;
        return true;
    }
    size_t left() const { return in_.size() - at_; }

private:
    std::string_view in_;
    size_t at_ = 0;
};

bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Values the game itself never records: a file holding them was not written by us.
bool Plausible(const RecordedFrame& f) {
    return std::isfinite(f.seconds) && f.seconds >= 0 && f.seconds <= Time::kMaxFrameTime &&
           InRange(f.frameTimeScale, 0, 100) && InRange(f.stepTimeScale, 0, 100) && f.flags < 4;
}
bool Plausible(const RecordedStep& s) {
    return InRange(s.gas, 0, 1) && InRange(s.brake, 0, 1) && InRange(s.steer, -1, 1) &&
           s.flags < 8;
}

bool SameFrame(const RunRecording& run, const RecordedFrame& a, const RecordedFrame& b) {
    if (a.seconds != b.seconds || a.frameTimeScale != b.frameTimeScale ||
        a.stepTimeScale != b.stepTimeScale || a.flags != b.flags || a.stepCount != b.stepCount)
        return false;
    auto sa = run.StepsOf(a), sb = run.StepsOf(b);
    return std::equal(sa.begin(), sa.end(), sb.begin());
}

std::optional<RunRecording> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

}  // namespace

std::string_view RunEndingName(RunEnding ending) {
    switch (ending) {
        case RunEnding::Complete: return "complete";
        case RunEnding::TimeUp: return "time up";
        case RunEnding::Failed: return "failed";
        case RunEnding::None: break;
    }
    return "none";
}

void RunRecording::AddFrame(RecordedFrame frame, std::span<const RecordedStep> frameSteps) {
    frame.firstStep = static_cast<uint32_t>(steps.size());
    frame.stepCount = static_cast<uint32_t>(frameSteps.size());
    steps.insert(steps.end(), frameSteps.begin(), frameSteps.end());
    frames.push_back(frame);
}

bool RunRecording::TrackAt(double seconds, TrackPoint& out) const {
    if (track.empty()) return false;
    const double at = std::max(seconds, 0.0) / kTrackInterval;
    const size_t i = static_cast<size_t>(at);
    if (i + 1 >= track.size()) {
        out = track.back();
        return true;
    }
    const float t = static_cast<float>(at - static_cast<double>(i));
    out.position = Lerp(track[i].position, track[i + 1].position, t);
    out.rotation = Slerp(track[i].rotation, track[i + 1].rotation, t);
    return true;
}

std::string EncodeRecording(const RunRecording& run) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Put(kVersion);
    w.Put(run.level);
    w.Put(run.vehicle);
    for (uint64_t s : run.random) w.Put(s);
    w.Put(run.fixedStep);
    w.Put(static_cast<uint8_t>(run.ending));
    w.Put(run.timeLeft);
    w.Put(run.health);
    // Runs of equal frames: headless and paused stretches shrink to one entry each.
    std::vector<std::pair<uint32_t, size_t>> runs;  // count, first frame
    for (size_t i = 0; i < run.frames.size(); ++i) {
        if (!runs.empty() && runs.back().first < UINT32_MAX &&
            SameFrame(run, run.frames[runs.back().second], run.frames[i]))
            ++runs.back().first;
        else
            runs.push_back({1, i});
    }
    w.Put(static_cast<uint64_t>(runs.size()));
    for (const auto& [count, index] : runs) {
        const RecordedFrame& f = run.frames[index];
        w.Put(count);
        w.Put(f.seconds);
        w.Put(f.frameTimeScale);
        w.Put(f.stepTimeScale);
        w.Put(f.flags);
        // The clock never runs more steps in a frame than the format holds.
        w.Put(static_cast<uint16_t>(f.stepCount));
        for (const RecordedStep& s : run.StepsOf(f)) {
            w.Put(s.gas);
            w.Put(s.brake);
            w.Put(s.steer);
            w.Put(s.flags);
        }
    }
    w.Put(static_cast<uint64_t>(run.track.size()));
    for (const TrackPoint& p : run.track)
        for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                        p.rotation.z, p.rotation.w})
            w.Put(v);
    return w.take();
}

std::optional<RunRecording> DecodeRecording(std::string_view bytes, std::string* error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Fail(error, "not a recorded run");
    Reader r(bytes.substr(sizeof kMagic));
    uint32_t version = 0;
    if (!r.Get(version)) return Fail(error, "cut short");
    if (version != kVersion) return Fail(error, "recorded by version " + std::to_string(version));
    RunRecording run;
    uint8_t ending = 0;
    uint64_t runs = 0;
    bool ok = r.Get(run.level) && r.Get(run.vehicle);
    for (uint64_t& s : run.random) ok = ok && r.Get(s);
    ok = ok && r.Get(run.fixedStep) && r.Get(ending) && r.Get(run.timeLeft) &&
         r.Get(run.health) && r.Get(runs);
    if (!ok) return Fail(error, "cut short");
    if (ending > static_cast<uint8_t>(RunEnding::Failed)) return Fail(error, "unknown ending");
    run.ending = static_cast<RunEnding>(ending);
    if (!InRange(run.fixedStep, 1e-4f, 1) || !std::isfinite(run.timeLeft))
        return Fail(error, "values out of range");
    if (runs > r.left() / kRunBytes) return Fail(error, "cut short");
    for (uint64_t i = 0; i < runs; ++i) {
        uint32_t count = 0;
        uint16_t steps = 0;
        RecordedFrame f;
        if (!(r.Get(count) && r.Get(f.seconds) && r.Get(f.frameTimeScale) &&
              r.Get(f.stepTimeScale) && r.Get(f.flags) && r.Get(steps)))
            return Fail(error, "cut short");
        if (count == 0 || run.frames.size() + count > kMaxFrames || steps > kMaxStepsPerFrame)
            return Fail(error, "frame count out of range");
        if (steps > r.left() / kStepBytes) return Fail(error, "cut short");
        if (!Plausible(f)) return Fail(error, "values out of range");
        // The frames of a run share their steps.
        f.firstStep = static_cast<uint32_t>(run.steps.size());
        f.stepCount = steps;
        for (uint16_t k = 0; k < steps; ++k) {
            RecordedStep s;
            r.Get(s.gas);
            r.Get(s.brake);
            r.Get(s.steer);
            r.Get(s.flags);
            if (!Plausible(s)) return Fail(error, "values out of range");
            run.steps.push_back(s);
        }
        run.frames.insert(run.frames.end(), count, f);
    }
    uint64_t points = 0;
    if (!r.Get(points)) return Fail(error, "cut short");
    if (points > kMaxTrackPoints || points > r.left() / kTrackPointBytes)
        return Fail(error, "cut short");
    run.track.resize(points);
    for (TrackPoint& p : run.track) {
        float v[7];
        for (float& x : v) r.Get(x);
        for (float x : v)
            if (!std::isfinite(x) || std::fabs(x) > 1e6f) return Fail(error, "values out of range");
        p.position = {v[0], v[1], v[2]};
        p.rotation = {v[3], v[4], v[5], v[6]};
    }
    if (r.left() != 0) return Fail(error, "bytes after the last frame");
    return run;
}

bool SaveRecording(const std::filesystem::path& file, const RunRecording& run, std::string* error) {
    return WriteFileAtomically(file, EncodeRecording(run), error);
}

std::optional<RunRecording> LoadRecording(const std::filesystem::path& file, std::string* error) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) return Fail(error, "cannot be read");
    return DecodeRecording(*bytes, error);
}

}  // namespace parkade
