#include "game/replay/track_coding.h"

#include <cmath>

namespace parkade {
namespace {

// More than four hours of track at ten points a second.
constexpr uint64_t kMaxTrackPoints = 1'000'000;
constexpr size_t kTrackPointBytesV2 = 4 * 7;
constexpr size_t kTrackPointBytesV3 = 7;  // a varint for each coordinate and component
// The coded track: positions in millimetres, rotation components in 1/16384ths. The ghost only
// draws, and this keeps it well within a millimetre and a tenth of a degree of the car.
constexpr double kTrackMillimetres = 1000;
constexpr double kTrackRotationSteps = 16384;
constexpr int64_t kMaxTrackMillimetres = 1'000'000'000;  // the old limit of 1e6 m

// Version 3's track: each coordinate and component in whole steps, as a zigzag varint of how
// far it is from where the two points before say it would be. A car moves smoothly, so most of
// them take a byte.
struct TrackSteps {
    int64_t v[7];
};
TrackSteps Quantised(const TrackPoint& p, const TrackSteps* before) {
    Quat q = p.rotation.Normalized();
    // q and -q are the same turn: take the one nearer the last, so the components run on.
    if (before) {
        const double dot = q.x * before->v[3] + q.y * before->v[4] + q.z * before->v[5] + q.w * before->v[6];
        if (dot < 0) q = {-q.x, -q.y, -q.z, -q.w};
    }
    TrackSteps s;
    const float parts[] = {p.position.x, p.position.y, p.position.z, q.x, q.y, q.z, q.w};
    for (int i = 0; i < 7; ++i)
        s.v[i] = std::llround(parts[i] * (i < 3 ? kTrackMillimetres : kTrackRotationSteps));
    return s;
}
int64_t Predicted(const std::vector<TrackSteps>& done, int i) {
    const size_t n = done.size();
    if (n == 0) return 0;
    if (n == 1) return done[0].v[i];
    // Two's-complement wrap rather than overflow: a hostile file only ever gives a value that
    // the range check refuses.
    return static_cast<int64_t>(2 * static_cast<uint64_t>(done[n - 1].v[i]) -
                                static_cast<uint64_t>(done[n - 2].v[i]));
}

}  // namespace

// The track of versions 1 and 2: seven floats a point.
bool ReadTrackFloats(ByteReader& r, std::vector<TrackPoint>& track, std::string* error) {
    uint64_t points = 0;
    if (!r.Get(points)) return Refuse(error, "cut short");
    if (points > kMaxTrackPoints || points > r.left() / kTrackPointBytesV2)
        return Refuse(error, "cut short");
    track.resize(points);
    for (TrackPoint& p : track) {
        float v[7];
        for (float& x : v) r.Get(x);
        for (float x : v)
            if (!std::isfinite(x) || std::fabs(x) > 1e6f) return Refuse(error, "values out of range");
        p.position = {v[0], v[1], v[2]};
        p.rotation = {v[3], v[4], v[5], v[6]};
    }
    return true;
}

void WriteTrackCoded(ByteWriter& w, const std::vector<TrackPoint>& track) {
    w.Varint(track.size());
    std::vector<TrackSteps> done;
    done.reserve(track.size());
    for (const TrackPoint& p : track) {
        const TrackSteps s = Quantised(p, done.empty() ? nullptr : &done.back());
        for (int i = 0; i < 7; ++i) w.Varint(ZigZag(s.v[i] - Predicted(done, i)));
        done.push_back(s);
    }
}

bool ReadTrackCoded(ByteReader& r, std::vector<TrackPoint>& track, std::string* error) {
    uint64_t points = 0;
    if (!r.Varint(points)) return Refuse(error, "cut short");
    if (points > kMaxTrackPoints || points > r.left() / kTrackPointBytesV3)
        return Refuse(error, "cut short");
    std::vector<TrackSteps> done;
    done.reserve(points);
    track.resize(points);
    for (TrackPoint& p : track) {
        TrackSteps s;
        for (int i = 0; i < 7; ++i) {
            uint64_t change = 0;
            if (!r.Varint(change)) return Refuse(error, "cut short");
            s.v[i] = static_cast<int64_t>(static_cast<uint64_t>(Predicted(done, i)) +
                                          static_cast<uint64_t>(UnZigZag(change)));
            const int64_t limit = i < 3 ? kMaxTrackMillimetres : static_cast<int64_t>(kTrackRotationSteps);
            if (s.v[i] < -limit || s.v[i] > limit) return Refuse(error, "values out of range");
        }
        const Quat q{static_cast<float>(s.v[3] / kTrackRotationSteps), static_cast<float>(s.v[4] / kTrackRotationSteps),
                     static_cast<float>(s.v[5] / kTrackRotationSteps), static_cast<float>(s.v[6] / kTrackRotationSteps)};
        if (s.v[3] == 0 && s.v[4] == 0 && s.v[5] == 0 && s.v[6] == 0)
            return Refuse(error, "values out of range");
        p.position = {static_cast<float>(s.v[0] / kTrackMillimetres), static_cast<float>(s.v[1] / kTrackMillimetres),
                      static_cast<float>(s.v[2] / kTrackMillimetres)};
        p.rotation = q.Normalized();
        done.push_back(s);
    }
    return true;
}

}  // namespace parkade
