/*
 * Lists the generated textures by name, pairing each name with the function that paints it.
 * Nothing is painted here: a caller takes the table from TextureRecipes and runs the recipes it
 * wants, and the painting happens in the textures namespace.
 */
#include "game/art/recipe_lists.h"
#include "game/art/texture_art.h"

namespace parkade {
namespace {

using textures::Environment;

// Each lambda fixes an environment or a vehicle number, so a painter with a parameter becomes a
// recipe without one. The names follow no single pattern: Ground gives grass, snow and
// ground_night, and plain water is the Nature one. Trees and houses have no night entry, so a
// night scene must ask for tree_nature and house_nature.
constexpr Recipe<ImageData> kTextures[] = {
    {"road_nature", [] { return textures::Road(Environment::Nature); }},
    {"road_snow", [] { return textures::Road(Environment::Snow); }},
    {"road_night", [] { return textures::Road(Environment::Night); }},
    {"paving_nature", [] { return textures::Paving(Environment::Nature); }},
    {"paving_snow", [] { return textures::Paving(Environment::Snow); }},
    {"paving_night", [] { return textures::Paving(Environment::Night); }},
    {"grass", [] { return textures::Ground(Environment::Nature); }},
    {"snow", [] { return textures::Ground(Environment::Snow); }},
    {"ground_night", [] { return textures::Ground(Environment::Night); }},
    {"sky_nature", [] { return textures::Sky(Environment::Nature); }},
    {"sky_snow", [] { return textures::Sky(Environment::Snow); }},
    {"sky_night", [] { return textures::Sky(Environment::Night); }},
    {"bay_marking", textures::BayMarking},
    {"contact_shadow", textures::ContactShadow},
    {"water", [] { return textures::Water(Environment::Nature); }},
    {"water_snow", [] { return textures::Water(Environment::Snow); }},
    {"water_night", [] { return textures::Water(Environment::Night); }},
    {"tree_nature", [] { return textures::TreePalette(Environment::Nature); }},
    {"tree_snow", [] { return textures::TreePalette(Environment::Snow); }},
    {"house_nature", [] { return textures::HousePalette(Environment::Nature); }},
    {"house_snow", [] { return textures::HousePalette(Environment::Snow); }},
    {"paint_1", [] { return textures::Paint(1); }},
    {"paint_2", [] { return textures::Paint(2); }},
    {"paint_3", [] { return textures::Paint(3); }},
    {"paint_4", [] { return textures::Paint(4); }},
    {"paint_5", [] { return textures::Paint(5); }},
    {"paint_6", [] { return textures::Paint(6); }},
    {"parked_paint_1", [] { return textures::ParkedPaint(1); }},
    {"parked_paint_2", [] { return textures::ParkedPaint(2); }},
    {"parked_paint_3", [] { return textures::ParkedPaint(3); }},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const Recipe<ImageData>> TextureRecipes() {
    return kTextures;
}

}  // namespace parkade
