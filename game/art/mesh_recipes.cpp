#include <algorithm>
#include <array>
#include <utility>

#include "game/art/primitive_meshes.h"
#include "game/art/prop_meshes.h"
#include "game/art/recipe_lists.h"
#include "game/art/road_joins.h"
#include "game/art/road_pieces.h"
#include "game/art/vehicle_meshes.h"

namespace parkade {
namespace {

constexpr Recipe<MeshData> kMeshes[] = {
    {"box", BuildBox},
    {"cylinder", BuildCylinder},
    {"cone", BuildCone},
    {"ramp", BuildRamp},
    {"plane", BuildPlane},
    // An 8 m wide road piece, 40 m long, its texture repeating every 8 m.
    {"road_straight", [] { return BuildTiledPlane("road_straight", 8, 40, 8, false); }},
    // The same piece with n repeats along it, for pieces scaled along their length (to 0.15 of
    // it up to 1.8 times it): n is about five times the scale, so the texture keeps about 8 m
    // and a whole number of repeats, which meet the next piece's in step.
    {"road_straight_n1", [] { return BuildTiledPlane("road_straight_n1", 8, 40, 40, false); }},
    {"road_straight_n2", [] { return BuildTiledPlane("road_straight_n2", 8, 40, 20, false); }},
    {"road_straight_n3",
     [] { return BuildTiledPlane("road_straight_n3", 8, 40, 40.0f / 3, false); }},
    {"road_straight_n4", [] { return BuildTiledPlane("road_straight_n4", 8, 40, 10, false); }},
    {"road_straight_n6",
     [] { return BuildTiledPlane("road_straight_n6", 8, 40, 40.0f / 6, false); }},
    {"road_straight_n9",
     [] { return BuildTiledPlane("road_straight_n9", 8, 40, 40.0f / 9, false); }},
    // A 200 m square of ground, its texture repeating every 8 m both ways.
    {"ground", [] { return BuildGround(200, 8); }},
    // Joints of the roads that turn: by 30 or 40 degrees, to the right or the left.
    {"road_bend_r30", [] { return BuildRoadBend("road_bend_r30", 30); }},
    {"road_bend_l30", [] { return BuildRoadBend("road_bend_l30", -30); }},
    // Onto a 30 m road: its texture repeats every 6 m.
    {"road_bend_r40", [] { return BuildRoadBend("road_bend_r40", 40, 6); }},
    {"road_bend_l40", [] { return BuildRoadBend("road_bend_l40", -40); }},
    // Level 14's causeway, 6 m wide, turning by 26.565 degrees at its four joints; each piece's
    // metres a repeat.
    {"road_bend_causeway_1",
     [] { return BuildRoadMitre("road_bend_causeway_1", 6, 26.565f, 22.0f / 3, 20.12f / 3); }},
    {"road_bend_causeway_2",
     [] { return BuildRoadMitre("road_bend_causeway_2", 6, -26.565f, 20.12f / 3, 10); }},
    {"road_bend_causeway_3",
     [] { return BuildRoadMitre("road_bend_causeway_3", 6, -26.565f, 10, 20.12f / 3); }},
    {"road_bend_causeway_4",
     [] { return BuildRoadMitre("road_bend_causeway_4", 6, 26.565f, 20.12f / 3, 6); }},
    // Where a side road opens into a road's side. Level 11's old street is two pieces side by
    // side, and its east side runs on round a corner: a kerb at its west end only.
    {"road_mouth", [] { return BuildRoadMouth("road_mouth", 8); }},
    {"road_mouth_old_street", [] { return BuildRoadMouth("road_mouth_old_street", 16, false); }},
    // Level 16's side street reaches 2.2 m into the widened high street: the mouth covers it.
    {"road_mouth_high_street",
     [] { return BuildRoadMouth("road_mouth_high_street", 8, true, 2.2f); }},
    // An L corner with a 5 m inner kerb (levels 7 and 11). Both roads' v rises towards it and is
    // 3 / 8 of a repeat at the turn's ends, so the centre line's dashes run on mirrored: 2.25
    // repeats round it (the centre line's 14 m drawn over 18 m).
    {"road_turn", [] { return BuildRoadTurn("road_turn", 5, 0.375f, 2.25f); }},
    // Level 12's, where the road arrives with its v a whole number of repeats.
    {"road_turn_quay", [] { return BuildRoadTurn("road_turn_quay", 5, 0.375f, 1.625f); }},
    // Level 19's, from the second bridge into the north street: a 3 m kerb, so the turn starts
    // where the bridge's ramp ends, widening from the ramp's 4.6 m to the street's 8 m.
    {"road_turn_north_street",
     [] {
         return BuildRoadTurnBetween("road_turn_north_street", {4.7f, 4.6f}, {3, 8}, 0, 1.5714f);
     }},
    // Level 19's quay street turning into the corner street, its dashes in step with both; the
    // quay street's last 2 m past the corner covered.
    // Level 19's first bridge, landing on the quay street's side, turning into it: a half-metre
    // kerb, so the turn starts beneath the foot of the bridge's ramp, narrowing from the street's
    // 8 m to the ramp's 7 m.
    {"road_turn_quay_street",
     [] {
         return BuildRoadTurnBetween("road_turn_quay_street", {0.5f, 8}, {1, 7}, 0.0625f, 0.884f);
     }},
    // Level 17's quay road turning into the stub up to the link span: a half-metre kerb, so the
    // turn ends where the taper to the span begins; its dashes in step with both roads.
    {"road_turn_quay_road",
     [] { return BuildRoadTurn("road_turn_quay_road", 0.5f, 0.85f, 0.7333f); }},
    // The car park decks of levels 18 and 13: where an aisle ends at the side of the one it
    // turns into, the turn sweeps round the inner corner's 2 m kerb (its centre 2 m out from
    // the corner, in the deck between the aisles), easing between the aisles' widths, its
    // dashes in step with both. Level 18's west aisle (7.4 m) turns into the north aisle (9 m);
    // on level 13 the west (7.6 m) and east (7 m) aisles do, and the north aisle runs half a
    // metre past the east one's outer edge.
    {"road_turn_deck_corner",
     [] {
         return BuildRoadTurnBetween("road_turn_deck_corner", {2, 9}, {2, 7.4f}, 1.0f / 12,
                                     1.2696078f, -1, true);
     }},
    {"road_turn_deck_west",
     [] {
         return BuildRoadTurnBetween("road_turn_deck_west", {2, 9}, {2, 7.6f}, 0.76f,
                                     1.0733333f, -1, true);
     }},
    {"road_turn_deck_east",
     [] {
         return BuildRoadTurnBetween("road_turn_deck_east", {2, 7}, {2, 9}, 2.0f / 15,
                                     17.0f / 15, -1, true, 0.5f);
     }},
    {"road_turn_corner_street",
     [] { return BuildRoadTurn("road_turn_corner_street", 5, 0.875f, 1.685f, 2); }},
    // Level 11's cross street turning into the east half of the old street, half a repeat
    // round it so that its dashes meet the old street's.
    {"road_turn_old_street",
     [] { return BuildRoadTurnOuter("road_turn_old_street", 1.25f, 0.5f, 0.5f); }},
    // The end of a road 4 m long: a 40 m piece scaled to a tenth, its texture at the usual repeat.
    {"road_stub", [] { return BuildTiledPlane("road_stub", 8, 40, 80, false); }},
    // Where a road narrows into a ramp or a ramp widens onto a deck: road_taper_A_B from A to B
    // decimetres wide, 4 m long on the ground and 3 m on a deck (levels 13, 14, 17 to 20).
    {"road_taper_80_60", [] { return BuildRoadTaper("road_taper_80_60", 8, 6, 4); }},
    {"road_taper_80_70", [] { return BuildRoadTaper("road_taper_80_70", 8, 7, 3); }},
    {"road_taper_80_46", [] { return BuildRoadTaper("road_taper_80_46", 8, 4.6f, 4); }},
    {"road_taper_80_44", [] { return BuildRoadTaper("road_taper_80_44", 8, 4.4f, 3.5f); }},
    {"road_taper_44_134", [] { return BuildRoadTaper("road_taper_44_134", 4.4f, 13.4f, 5); }},
    {"road_taper_90_60", [] { return BuildRoadTaper("road_taper_90_60", 9, 6, 4); }},
    {"road_taper_60_76", [] { return BuildRoadTaper("road_taper_60_76", 6, 7.6f, 3); }},
    {"road_taper_60_74", [] { return BuildRoadTaper("road_taper_60_74", 6, 7.4f, 3); }},
    {"road_taper_60_90", [] { return BuildRoadTaper("road_taper_60_90", 6, 9, 3); }},
    {"road_taper_60_80", [] { return BuildRoadTaper("road_taper_60_80", 6, 8, 4); }},
    // Level 20's ramp opening out onto its 18 m deck road.
    {"road_taper_60_180", [] { return BuildRoadTaper("road_taper_60_180", 6, 18, 6); }},
    // The paved row of bays beside level 15's yard (drawn only: the ground carries the car).
    {"paving_20x6", [] { return BuildTiledPlane("paving_20x6", 20, 6, 8, true); }},
    // The kerbs round the paved yards of levels 3, 4, 6 and 10.
    {"yard_edge_24x40", [] { return BuildYardEdge("yard_edge_24x40", 24, 40); }},
    {"yard_edge_40x40", [] { return BuildYardEdge("yard_edge_40x40", 40, 40); }},
    {"yard_edge_40x24", [] { return BuildYardEdge("yard_edge_40x24", 40, 24); }},
    {"yard_edge_40x32", [] { return BuildYardEdge("yard_edge_40x32", 40, 32); }},
    {"wheel", BuildWheel},
    {"car_compact", BuildCompactCar},
    {"car_suv", BuildSuv},
    {"car_pickup", BuildPickup},
    {"car_sports", BuildSportsCar},
    {"bus", BuildBus},
    {"forklift", BuildForklift},
    {"forklift_fork", BuildForkliftFork},
    {"parked_saloon", BuildParkedSaloon},
    {"parked_lorry", BuildParkedLorry},
    {"traffic_cone", BuildTrafficCone},
    {"barrier_post", BuildBarrierPost},
    {"barrier_arm", BuildBarrierArm},
    {"lamp_post", BuildLampPost},
    {"finish_arch", BuildFinishArch},
    {"boost_arrow", BuildBoostArrow},
    {"arrow_marker", BuildArrowMarker},
    // Bay outlines: a 1 m unit to scale, and two ready-made sizes with 15 cm lines.
    {"bay_outline", [] { return BuildBayOutline("bay_outline", 1, 1, 0.05f); }},
    {"bay_outline_car", [] { return BuildBayOutline("bay_outline_car", 3, 6, 0.15f); }},
    {"bay_outline_large", [] { return BuildBayOutline("bay_outline_large", 4, 13, 0.15f); }},
    {"coin", BuildCoin},
    {"fuel_can", BuildFuelCan},
    {"repair_kit", BuildRepairKit},
    {"building_small", BuildBuildingSmall},
    {"building_tall", BuildBuildingTall},
    {"building_wide", BuildBuildingWide},
    {"tree", BuildTree},
    {"water", BuildWater},
};

// Road pieces drawn wider or narrower by their object: road_straight_nN_xS is road_straight_nN
// (or road_straight, five repeats) for a piece scaled S / 1000 across, its kerbs and lines at
// their usual width.
struct ScaledRoad {
    std::string_view name;
    int repeats;
    float xScale;
};
constexpr ScaledRoad kScaledRoads[] = {
    {"road_straight_x1125", 5, 1.125f},    {"road_straight_x1375", 5, 1.375f},
    {"road_straight_x1550", 5, 1.55f},     {"road_straight_n1_x575", 1, 0.575f},
    {"road_straight_n1_x750", 1, 0.75f},   {"road_straight_n1_x875", 1, 0.875f},
    {"road_straight_n2_x550", 2, 0.55f},   {"road_straight_n2_x575", 2, 0.575f},
    {"road_straight_n2_x750", 2, 0.75f},   {"road_straight_n2_x875", 2, 0.875f},
    {"road_straight_n2_x925", 2, 0.925f},  {"road_straight_n2_x1375", 2, 1.375f},
    {"road_straight_n2_x1550", 2, 1.55f},  {"road_straight_n3_x750", 3, 0.75f},
    {"road_straight_n4_x875", 4, 0.875f},  {"road_straight_n4_x950", 4, 0.95f},
    {"road_straight_n4_x1125", 4, 1.125f}, {"road_straight_n6_x1675", 6, 1.675f},
    {"road_straight_n9_x2250", 9, 2.25f},
};

template <size_t I>
MeshData BuildScaledRoad() {
    const ScaledRoad& r = kScaledRoads[I];
    return BuildScaledRoadPiece(std::string(r.name), r.repeats, r.xScale);
}

template <size_t... I>
constexpr auto WithScaledRoads(std::index_sequence<I...>) {
    std::array<Recipe<MeshData>, std::size(kMeshes) + sizeof...(I)> all{};
    std::copy(std::begin(kMeshes), std::end(kMeshes), all.begin());
    ((all[std::size(kMeshes) + I] = {kScaledRoads[I].name, BuildScaledRoad<I>}), ...);
    return all;
}

constexpr auto kAllMeshes = WithScaledRoads(std::make_index_sequence<std::size(kScaledRoads)>{});

}  // namespace

std::span<const Recipe<MeshData>> MeshRecipes() {
    return kAllMeshes;
}

}  // namespace parkade
