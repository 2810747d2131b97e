#pragma once
// The ghost's track in a recorded run's file: seven floats a point in the files' first two
// versions, and since then coded to the millimetre in a byte or so a coordinate.
#include <string>
#include <vector>

#include "game/replay/byte_coding.h"
#include "game/replay/run_recording.h"

namespace parkade {

bool ReadTrackFloats(ByteReader& r, std::vector<TrackPoint>& track, std::string* error);
void WriteTrackCoded(ByteWriter& w, const std::vector<TrackPoint>& track);
bool ReadTrackCoded(ByteReader& r, std::vector<TrackPoint>& track, std::string* error);

}  // namespace parkade
