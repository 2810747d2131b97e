#include "game/replay/run_recording.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/time.h"
#include "engine/data/atomic_file.h"
#include "engine/data/deflate.h"
#include "game/replay/byte_coding.h"
#include "game/replay/track_coding.h"

namespace parkade {
namespace {

constexpr char kMagic[8] = {'P', 'K', 'R', 'U', 'N', '\r', '\n', '\0'};
// Version 1 stored every run of frames and every step at full width; version 2 codes them by
// what they usually are; version 3 also codes the track, to a millimetre, and values like the
// step before, and deflates all that follows the header (see EncodeRecording). All three read.
constexpr uint32_t kVersion = 3;
constexpr size_t kRunBytesV1 = 4 + 8 + 4 + 4 + 1 + 2;  // count, seconds, scales, flags, steps
constexpr size_t kStepBytesV1 = 4 * 3 + 1;
constexpr size_t kRunBytesV2 = 2;   // the head and the shortest length
constexpr size_t kStepBytesV2 = 1;  // a step that repeats the one before
constexpr size_t kRunBytesV3 = 1;   // the head of a run as long as the one before
// More than four hours at sixty frames a second, and the clock's own cap on a frame's steps.
constexpr uint64_t kMaxFrames = 1'000'000;
constexpr uint16_t kMaxStepsPerFrame = 1000;
// The coded frames and track of version 3, before deflating: far more than the most frames, and
// never more than deflate can make of the packed bytes.
constexpr uint64_t kMaxBodyBytes = 64u << 20;
constexpr uint64_t kMostDeflateGrowth = 1032;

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

// Equal to the bit: a replay must get back exactly what was recorded, -0 included.
template <typename T>
bool Bitwise(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool SameStep(const RecordedStep& a, const RecordedStep& b) {
    return Bitwise(a.gas, b.gas) && Bitwise(a.brake, b.brake) && Bitwise(a.steer, b.steer) &&
           a.flags == b.flags;
}

bool SameFrame(const RunRecording& run, const RecordedFrame& a, const RecordedFrame& b) {
    if (!Bitwise(a.seconds, b.seconds) || !Bitwise(a.frameTimeScale, b.frameTimeScale) ||
        !Bitwise(a.stepTimeScale, b.stepTimeScale) || a.flags != b.flags ||
        a.stepCount != b.stepCount)
        return false;
    auto sa = run.StepsOf(a), sb = run.StepsOf(b);
    return std::equal(sa.begin(), sa.end(), sb.begin(), SameStep);
}

// A window frame's length is whole nanoseconds of the steady clock, turned into seconds the way
// FrameClock does; such a length is stored as its nanoseconds.
double TickSeconds(uint64_t ns) {
    return std::chrono::duration<double>(std::chrono::nanoseconds(static_cast<int64_t>(ns))).count();
}
bool AsTicks(double seconds, uint64_t& ns) {
    if (!(seconds >= 0 && seconds <= Time::kMaxFrameTime)) return false;
    ns = static_cast<uint64_t>(std::llround(seconds * 1e9));
    return Bitwise(TickSeconds(ns), seconds);
}

// A run's head byte, then (each when its bit says so) the count less one, the length in
// nanoseconds or as a double, the two time scales, and the step count.
enum RunHead : uint8_t {
    kCounted = 1,    // a count follows; else one frame
    kTicks = 2,      // the length in nanoseconds, as the change from the last such; else a double
    kScaled = 4,     // two time scales follow; else both 1
    kFlagShift = 3,  // two bits: the fork's buttons
    kStepShift = 5,  // two bits: 0 to 2 steps, or 3: a count follows
};
// A step's first byte: the same as the step before, or its flags and how gas and brake are
// stored; the second byte says how steer is. Values 0, 1 and -1 take no more room.
enum StepHead : uint8_t { kSameStep = 0x80, kGasShift = 3, kBrakeShift = 5 };
enum ValueKind : uint8_t { kZero, kOne, kMinusOne, kRaw };

bool GetValue(ByteReader& r, uint8_t kind, float& v) {
    switch (kind) {
        case kZero: v = 0.0f; return true;
        case kOne: v = 1.0f; return true;
        case kMinusOne: v = -1.0f; return true;
        default: return r.Get(v);
    }
}

std::optional<RunRecording> Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
// Version 1: each run at full width.
bool ReadFramesV1(ByteReader& r, uint64_t runs, RunRecording& run, std::string* error) {
    if (runs > r.left() / kRunBytesV1) return Refuse(error, "cut short");
    for (uint64_t i = 0; i < runs; ++i) {
        uint32_t count = 0;
        uint16_t steps = 0;
        RecordedFrame f;
        if (!(r.Get(count) && r.Get(f.seconds) && r.Get(f.frameTimeScale) &&
              r.Get(f.stepTimeScale) && r.Get(f.flags) && r.Get(steps)))
            return Refuse(error, "cut short");
        if (count == 0 || run.frames.size() + count > kMaxFrames || steps > kMaxStepsPerFrame)
            return Refuse(error, "frame count out of range");
        if (steps > r.left() / kStepBytesV1) return Refuse(error, "cut short");
        if (!Plausible(f)) return Refuse(error, "values out of range");
        // The frames of a run share their steps.
        f.firstStep = static_cast<uint32_t>(run.steps.size());
        f.stepCount = steps;
        for (uint16_t k = 0; k < steps; ++k) {
            RecordedStep s;
            r.Get(s.gas);
            r.Get(s.brake);
            r.Get(s.steer);
            r.Get(s.flags);
            if (!Plausible(s)) return Refuse(error, "values out of range");
            run.steps.push_back(s);
        }
        run.frames.insert(run.frames.end(), count, f);
    }
    return true;
}

// A run's count less one, when its head says one follows.
bool ReadCount(ByteReader& r, bool counted, const RunRecording& run, uint64_t& count,
               std::string* error) {
    uint64_t extra = 0;
    if (counted && !r.Varint(extra)) return Refuse(error, "cut short");
    if (extra >= kMaxFrames || run.frames.size() + extra + 1 > kMaxFrames)
        return Refuse(error, "frame count out of range");
    count = extra + 1;
    return true;
}

// A length in nanoseconds, as its change from the last such.
bool ReadTicks(ByteReader& r, uint64_t& lastNs, RecordedFrame& f, std::string* error) {
    uint64_t change = 0;
    if (!r.Varint(change)) return Refuse(error, "cut short");
    const uint64_t ns = lastNs + static_cast<uint64_t>(UnZigZag(change));
    if (ns > static_cast<uint64_t>(Time::kMaxFrameTime * 1e9))
        return Refuse(error, "values out of range");
    lastNs = ns;
    f.seconds = TickSeconds(ns);
    return true;
}

// What follows a run's length in versions 2 and 3: its scales when it has them, and how many
// steps its frames have.
bool ReadScalesAndSteps(ByteReader& r, bool scaled, uint64_t& steps, const RunRecording& run,
                        RecordedFrame& f, std::string* error) {
    if (scaled && !(r.Get(f.frameTimeScale) && r.Get(f.stepTimeScale)))
        return Refuse(error, "cut short");
    if (steps == 3 && !r.Varint(steps)) return Refuse(error, "cut short");
    if (steps > kMaxStepsPerFrame) return Refuse(error, "frame count out of range");
    if (steps > r.left() / kStepBytesV2) return Refuse(error, "cut short");
    if (!Plausible(f)) return Refuse(error, "values out of range");
    f.firstStep = static_cast<uint32_t>(run.steps.size());
    f.stepCount = static_cast<uint32_t>(steps);
    return true;
}

// Version 2: each run and step coded by what it usually is (see EncodeRecording).
bool ReadFramesV2(ByteReader& r, uint64_t runs, RunRecording& run, std::string* error) {
    if (runs > r.left() / kRunBytesV2) return Refuse(error, "cut short");
    uint64_t lastNs = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        uint8_t head = 0;
        RecordedFrame f;
        if (!r.Get(head)) return Refuse(error, "cut short");
        uint64_t steps = (head >> kStepShift) & 3;
        f.flags = (head >> kFlagShift) & 3;
        uint64_t count = 1;
        if (!ReadCount(r, head & kCounted, run, count, error)) return false;
        if (head & kTicks) {
            if (!ReadTicks(r, lastNs, f, error)) return false;
        } else if (!r.Get(f.seconds)) {
            return Refuse(error, "cut short");
        }
        if (!ReadScalesAndSteps(r, head & kScaled, steps, run, f, error)) return false;
        for (uint64_t k = 0; k < steps; ++k) {
            uint8_t first = 0, steerKind = 0;
            if (!r.Get(first)) return Refuse(error, "cut short");
            RecordedStep s;
            if (first & kSameStep) {
                if (run.steps.empty() || first != kSameStep)
                    return Refuse(error, "values out of range");
                s = run.steps.back();
            } else {
                s.flags = first & 7;
                if (!(r.Get(steerKind) && steerKind <= kRaw &&
                      GetValue(r, (first >> kGasShift) & 3, s.gas) &&
                      GetValue(r, (first >> kBrakeShift) & 3, s.brake) &&
                      GetValue(r, steerKind, s.steer)))
                    return Refuse(error, steerKind > kRaw ? "values out of range" : "cut short");
            }
            if (!Plausible(s)) return Refuse(error, "values out of range");
            run.steps.push_back(s);
        }
        run.frames.insert(run.frames.end(), count, f);
    }
    return true;
}


// Version 3: a run's head byte is how its length is stored, the count flag, the scale flag, the
// fork bits and 0, 1, 2 or more steps; each value of a step is one of a few kinds.
enum RunHeadV3 : uint8_t {
    kSameLength = 0,  // the length of the run before
    kTickLength = 1,  // nanoseconds, as the change from the last such
    kRawLength = 2,   // a double
    kLengthMask = 3,
    kCountedV3 = 4,
    kScaledV3 = 8,
    kFlagShiftV3 = 4,
    kStepShiftV3 = 6,
};
// A value as one of: 0, 1, -1, the same as in the step before, the float itself, its bits as
// the change from the step before's, or its bits as the change from where the two steps before
// lead in the time since: a key's ramp moves a value by its rate times each frame's length.
enum ValueKindV3 : uint8_t {
    kZeroV3, kOneV3, kMinusOneV3, kSameValue, kRawValue, kBitChange, kRampValue, kKindsV3
};
constexpr uint8_t kGasShiftV3 = 3, kSteerShiftV3 = 3;
constexpr uint64_t kMostChange = uint64_t{1} << 21;  // three bytes of varint at most

uint32_t BitsOf(float v) { return std::bit_cast<uint32_t>(v); }

// The last two steps coded and the game time of their frames, the same on both sides.
struct StepHistory {
    RecordedStep last, beforeLast;
    double lastTime = 0, beforeLastTime = 0;
    int seen = 0;
    void Push(const RecordedStep& s, double time) {
        beforeLast = last;
        beforeLastTime = lastTime;
        last = s;
        lastTime = time;
        seen = std::min(seen + 1, 2);
    }
    static float Of(const RecordedStep& s, int field) {
        return field == 0 ? s.gas : field == 1 ? s.brake : s.steer;
    }
    // Where the value runs on to at `now`, at the pace of the two steps before.
    bool Ramp(int field, double now, float& out) const {
        if (seen < 2 || !(lastTime > beforeLastTime)) return false;
        const double v1 = Of(last, field), v0 = Of(beforeLast, field);
        out = static_cast<float>(v1 + (v1 - v0) * (now - lastTime) / (lastTime - beforeLastTime));
        return std::isfinite(out);
    }
};

uint64_t BitChange(float v, float from) {
    return ZigZag(static_cast<int64_t>(BitsOf(v)) - static_cast<int64_t>(BitsOf(from)));
}
float ChangedBits(float from, uint64_t change) {
    return std::bit_cast<float>(static_cast<uint32_t>(static_cast<int64_t>(BitsOf(from)) + UnZigZag(change)));
}

uint8_t KindOfV3(float v, const StepHistory& h, int field, double now, uint64_t& change) {
    if (Bitwise(v, 0.0f)) return kZeroV3;
    if (Bitwise(v, 1.0f)) return kOneV3;
    if (Bitwise(v, -1.0f)) return kMinusOneV3;
    if (h.seen == 0) return kRawValue;
    const float last = StepHistory::Of(h.last, field);
    if (Bitwise(v, last)) return kSameValue;
    change = BitChange(v, last);
    uint8_t kind = kBitChange;
    float ramp = 0;
    if (h.Ramp(field, now, ramp) && BitChange(v, ramp) < change) {
        change = BitChange(v, ramp);
        kind = kRampValue;
    }
    return change < kMostChange ? kind : static_cast<uint8_t>(kRawValue);
}
void PutValueV3(ByteWriter& w, uint8_t kind, float v, uint64_t change) {
    if (kind == kRawValue) w.Put(v);
    if (kind == kBitChange || kind == kRampValue) w.Varint(change);
}
// A known kind, with the steps before that it needs.
bool Decodable(uint8_t kind, const StepHistory& h, int field, double now) {
    float ramp = 0;
    if (kind == kSameValue || kind == kBitChange) return h.seen > 0;
    if (kind == kRampValue) return h.Ramp(field, now, ramp);
    return kind < kKindsV3;
}
// False when the bytes run out (or, for a kind Decodable refuses, always).
bool GetValueV3(ByteReader& r, uint8_t kind, const StepHistory& h, int field, double now, float& v) {
    uint64_t change = 0;
    float ramp = 0;
    switch (kind) {
        case kZeroV3: v = 0.0f; return true;
        case kOneV3: v = 1.0f; return true;
        case kMinusOneV3: v = -1.0f; return true;
        case kRawValue: return r.Get(v);
        case kSameValue:
            if (h.seen == 0) return false;
            v = StepHistory::Of(h.last, field);
            return true;
        case kBitChange:
            if (h.seen == 0 || !r.Varint(change)) return false;
            v = ChangedBits(StepHistory::Of(h.last, field), change);
            return true;
        case kRampValue:
            if (!h.Ramp(field, now, ramp) || !r.Varint(change)) return false;
            v = ChangedBits(ramp, change);
            return true;
        default: return false;
    }
}

bool ReadFramesV3(ByteReader& r, uint64_t runs, RunRecording& run, std::string* error) {
    if (runs > r.left() / kRunBytesV3) return Refuse(error, "cut short");
    uint64_t lastNs = 0;
    const RecordedFrame* before = nullptr;
    StepHistory history;
    double clock = 0;  // game time at the end of the run's first frame
    for (uint64_t i = 0; i < runs; ++i) {
        uint8_t head = 0;
        RecordedFrame f;
        if (!r.Get(head)) return Refuse(error, "cut short");
        uint64_t steps = head >> kStepShiftV3;
        f.flags = (head >> kFlagShiftV3) & 3;
        uint64_t count = 1;
        if (!ReadCount(r, head & kCountedV3, run, count, error)) return false;
        switch (head & kLengthMask) {
            case kSameLength:
                if (!before) return Refuse(error, "values out of range");
                f.seconds = before->seconds;
                break;
            case kTickLength:
                if (!ReadTicks(r, lastNs, f, error)) return false;
                break;
            case kRawLength:
                if (!r.Get(f.seconds)) return Refuse(error, "cut short");
                break;
            default: return Refuse(error, "values out of range");
        }
        if (!ReadScalesAndSteps(r, head & kScaledV3, steps, run, f, error)) return false;
        const double now = clock + f.seconds;
        clock += f.seconds * static_cast<double>(count);
        for (uint64_t k = 0; k < steps; ++k) {
            uint8_t first = 0, second = 0;
            if (!r.Get(first)) return Refuse(error, "cut short");
            RecordedStep s;
            if (first & kSameStep) {
                if (history.seen == 0 || first != kSameStep) return Refuse(error, "values out of range");
                s = history.last;
            } else {
                if (!r.Get(second)) return Refuse(error, "cut short");
                const uint8_t kinds[] = {static_cast<uint8_t>(first >> kGasShiftV3),
                                         static_cast<uint8_t>(second & 7),
                                         static_cast<uint8_t>(second >> kSteerShiftV3)};
                s.flags = first & 7;
                float* values[] = {&s.gas, &s.brake, &s.steer};
                for (int v = 0; v < 3; ++v) {
                    if (!Decodable(kinds[v], history, v, now)) return Refuse(error, "values out of range");
                    if (!GetValueV3(r, kinds[v], history, v, now, *values[v]))
                        return Refuse(error, "cut short");
                }
            }
            if (!Plausible(s)) return Refuse(error, "values out of range");
            run.steps.push_back(s);
            history.Push(s, now);
        }
        run.frames.insert(run.frames.end(), count, f);
        before = &run.frames.back();
    }
    return true;
}

void WriteFramesV3(ByteWriter& w, const RunRecording& run) {
    // Runs of equal frames: headless and paused stretches shrink to one entry each.
    std::vector<std::pair<uint32_t, size_t>> runs;  // count, first frame
    for (size_t i = 0; i < run.frames.size(); ++i) {
        if (!runs.empty() && runs.back().first < UINT32_MAX &&
            SameFrame(run, run.frames[runs.back().second], run.frames[i]))
            ++runs.back().first;
        else
            runs.push_back({1, i});
    }
    w.Varint(runs.size());
    const RecordedFrame* before = nullptr;
    StepHistory history;
    double clock = 0;
    uint64_t lastNs = 0;  // frame lengths change little from one frame to the next
    for (const auto& [count, index] : runs) {
        const RecordedFrame& f = run.frames[index];
        uint64_t ns = 0;
        const uint8_t length = before && Bitwise(before->seconds, f.seconds) ? kSameLength
                               : AsTicks(f.seconds, ns)                        ? kTickLength
                                                                               : kRawLength;
        const bool scaled = !Bitwise(f.frameTimeScale, 1.0f) || !Bitwise(f.stepTimeScale, 1.0f);
        const uint32_t stepCode = std::min<uint32_t>(f.stepCount, 3);
        w.Put(static_cast<uint8_t>(length | (count > 1 ? kCountedV3 : 0) | (scaled ? kScaledV3 : 0) |
                                   ((f.flags & 3) << kFlagShiftV3) | (stepCode << kStepShiftV3)));
        if (count > 1) w.Varint(count - 1);
        if (length == kTickLength) {
            w.Varint(ZigZag(static_cast<int64_t>(ns - lastNs)));
            lastNs = ns;
        } else if (length == kRawLength) {
            w.Put(f.seconds);
        }
        if (scaled) {
            w.Put(f.frameTimeScale);
            w.Put(f.stepTimeScale);
        }
        if (stepCode == 3) w.Varint(f.stepCount);
        const double now = clock + f.seconds;
        clock += f.seconds * static_cast<double>(count);
        for (const RecordedStep& st : run.StepsOf(f)) {
            if (history.seen > 0 && SameStep(st, history.last)) {
                w.Put(static_cast<uint8_t>(kSameStep));
            } else {
                uint64_t changes[3] = {};
                const float values[] = {st.gas, st.brake, st.steer};
                uint8_t kinds[3];
                for (int v = 0; v < 3; ++v) kinds[v] = KindOfV3(values[v], history, v, now, changes[v]);
                w.Put(static_cast<uint8_t>((st.flags & 7) | (kinds[0] << kGasShiftV3)));
                w.Put(static_cast<uint8_t>(kinds[1] | (kinds[2] << kSteerShiftV3)));
                for (int v = 0; v < 3; ++v) PutValueV3(w, kinds[v], values[v], changes[v]);
            }
            history.Push(st, now);
        }
        before = &f;
    }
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
    ByteWriter w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Put(kVersion);
    w.Put(run.level);
    w.Put(run.vehicle);
    for (uint64_t s : run.random) w.Put(s);
    w.Put(run.fixedStep);
    w.Put(static_cast<uint8_t>(run.ending));
    w.Put(run.timeLeft);
    w.Put(run.health);
    // Frames and track, deflated: a headless run's patterns and a held key pack small.
    ByteWriter body;
    WriteFramesV3(body, run);
    WriteTrackCoded(body, run.track);
    const std::string coded = body.take();
    const std::string packed = Deflate(coded);
    w.Varint(coded.size());
    w.Varint(packed.size());
    w.Bytes(packed.data(), packed.size());
    return w.take();
}

std::optional<RunRecording> DecodeRecording(std::string_view bytes, std::string* error) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return Fail(error, "not a recorded run");
    ByteReader r(bytes.substr(sizeof kMagic));
    uint32_t version = 0;
    if (!r.Get(version)) return Fail(error, "cut short");
    if (version < 1 || version > kVersion)
        return Fail(error, "recorded by version " + std::to_string(version));
    RunRecording run;
    uint8_t ending = 0;
    bool ok = r.Get(run.level) && r.Get(run.vehicle);
    for (uint64_t& s : run.random) ok = ok && r.Get(s);
    ok = ok && r.Get(run.fixedStep) && r.Get(ending) && r.Get(run.timeLeft) && r.Get(run.health);
    if (!ok) return Fail(error, "cut short");
    if (ending > static_cast<uint8_t>(RunEnding::Failed)) return Fail(error, "unknown ending");
    run.ending = static_cast<RunEnding>(ending);
    if (!InRange(run.fixedStep, 1e-4f, 1) || !std::isfinite(run.timeLeft))
        return Fail(error, "values out of range");
    if (version < 3) {
        uint64_t runs = 0;
        if (!(version == 1 ? r.Get(runs) : r.Varint(runs))) return Fail(error, "cut short");
        const bool read = version == 1 ? ReadFramesV1(r, runs, run, error) : ReadFramesV2(r, runs, run, error);
        if (!read || !ReadTrackFloats(r, run.track, error)) return std::nullopt;
        if (r.left() != 0) return Fail(error, "bytes after the last frame");
        return run;
    }
    uint64_t size = 0, packedSize = 0;
    if (!(r.Varint(size) && r.Varint(packedSize))) return Fail(error, "cut short");
    if (packedSize > r.left()) return Fail(error, "cut short");
    if (packedSize < r.left()) return Fail(error, "bytes after the last frame");
    if (size > kMaxBodyBytes || size > packedSize * kMostDeflateGrowth)
        return Fail(error, "frame count out of range");
    std::optional<std::string> body = Inflate(r.Rest(), size);
    if (!body) return Fail(error, "damaged");
    ByteReader b(*body);
    uint64_t runs = 0;
    if (!b.Varint(runs)) return Fail(error, "cut short");
    if (!ReadFramesV3(b, runs, run, error) || !ReadTrackCoded(b, run.track, error)) return std::nullopt;
    if (b.left() != 0) return Fail(error, "bytes after the last frame");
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
