#pragma once
// CPU-side asset data made by the generators: plain arrays that any backend (GL, null, tests)
// can read. No GPU or sound-device types here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace parkade {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color color = Color::White();
};

// Triangle list; counter-clockwise front faces; +y up, +z forward, metres.
struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    Vec3 boundsMin, boundsMax;
};

// 8-bit RGBA, rows from the top.
struct ImageData {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // For interface sprites drawn 9-sliced: border widths in pixels (left, bottom, right, top).
    Vec4 border{};
    bool repeat = true;  // textures tile; sprites clamp
};

// Mono 16-bit PCM.
struct SoundData {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    bool loopable = false;
};

}  // namespace parkade
