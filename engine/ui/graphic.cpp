/*
 * Multiplies colour and tint channel by channel, alpha included, and marks the interface tree
 * changed whenever a graphic is created, enabled, disabled or destroyed.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/tree_version.h"

namespace parkade {

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::Created() {
    MarkUiTreeChanged();
}
void Graphic::Enabled() {
    MarkUiTreeChanged();
}
void Graphic::Disabled() {
    MarkUiTreeChanged();
}
void Graphic::Destroyed() {
    MarkUiTreeChanged();
}

}  // namespace parkade
