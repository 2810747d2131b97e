#pragma once
// The design numbers of the generated vehicles, in ground coordinates (y = 0 on the road, z = 0
// halfway along the body). The meshes are built from them and the public layouts derived from
// them, so a wheel can never drift away from its arch.
namespace parkade {

struct VehicleShape {
    float length, width;  // outer body bounds along z and x
    float bottom, top;    // lowest and highest point of the body
    float frontWheelRadius, rearWheelRadius;
    float track;  // |x| of the wheel centres
    float frontAxleZ, rearAxleZ;
    constexpr float OriginHeight() const { return (bottom + top) * 0.5f; }
};

inline constexpr VehicleShape kCompactShape{3.9f,  1.74f, 0.24f, 1.46f, 0.31f,
                                            0.31f, 0.73f, 1.25f, -1.25f};
inline constexpr VehicleShape kSuvShape{4.6f,  1.92f, 0.40f, 1.90f, 0.40f,
                                        0.40f, 0.79f, 1.45f, -1.40f};
inline constexpr VehicleShape kPickupShape{5.3f,  1.96f, 0.44f, 1.90f, 0.41f,
                                           0.41f, 0.80f, 1.80f, -1.50f};
inline constexpr VehicleShape kSportsShape{4.3f,  1.90f, 0.16f, 1.18f, 0.34f,
                                           0.34f, 0.80f, 1.35f, -1.35f};
inline constexpr VehicleShape kBusShape{10.5f, 2.55f, 0.32f, 3.20f, 0.52f,
                                        0.52f, 1.06f, 3.20f, -2.90f};
inline constexpr VehicleShape kForkliftShape{2.4f,  1.52f, 0.06f, 2.20f, 0.33f,
                                             0.27f, 0.62f, 0.72f, -0.70f};
// The fork's lowest height above the ground and how far the mast raises it.
inline constexpr float kForkRestHeight = 0.04f;
inline constexpr float kForkLift = 1.5f;

}  // namespace parkade
