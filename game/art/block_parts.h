#pragma once
// Blocks and the slabs laid on their faces, the two shapes most generated props are made of:
// a block can lean, taper or slope; a slab on a face is a window, a door, a lamp or a stripe.
#include <array>

#include "engine/assets/mesh_builder.h"

namespace parkade {

// A face of a convex block: corners counter-clockwise seen from outside, starting bottom-left
// (u runs a->b, v runs a->d).
using Face = std::array<Vec3, 4>;

// Point on a face at fractions (u, v).
Vec3 FacePoint(const Face& f, float u, float v);
// A thin closed slab lying on part [u0,u1]x[v0,v1] of a face, standing `thickness` proud of it.
void Panel(MeshBuilder& b, const Face& f, float u0, float u1, float v0, float v1, float thickness,
           Color c);
// `count` slabs side by side over [u0,u1] x [v0,v1] of a face, `gap` apart.
void AddPaneRow(MeshBuilder& b, const Face& f, float u0, float u1, float v0, float v1, int count,
                float gap, Color c);

// The eight corners of a block in MeshBuilder::Hexahedron order, and its faces.
struct Block {
    std::array<Vec3, 8> p;
    Face Front() const { return {p[3], p[2], p[6], p[7]}; }  // +z
    Face Back() const { return {p[1], p[0], p[4], p[5]}; }   // -z, u runs +x to -x
    Face PosX() const { return {p[2], p[1], p[5], p[6]}; }   // +x, u runs front to back
    Face NegX() const { return {p[0], p[3], p[7], p[4]}; }   // -x, u runs back to front
    Face Top() const { return {p[4], p[7], p[6], p[5]}; }
};
// A block between two heights whose top rectangle may differ from its bottom one.
Block MakeBlock(float y0, float y1, float halfX0, float z0Back, float z0Front, float halfX1,
                float z1Back, float z1Front);
// An upright box standing on y0.
Block MakeBox(Vec3 baseCenter, Vec3 size);
void AddBlock(MeshBuilder& b, const Block& k, Color c);

}  // namespace parkade
