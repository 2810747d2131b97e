#pragma once
// Interface icons, drawn white on transparent (the interface tints them) except where the colour
// is the point: the coin is gold and the heart red. Straight alpha, edges anti-aliased by coverage.
#include "engine/assets/asset_data.h"

namespace parkade::icons {

// Icons are drawn in a 100 x 100 design space (y down) onto this many pixels.
inline constexpr int kIconSize = 128;

enum class Direction { Left, Right, Up, Down };

ImageData Lock();
ImageData Star(bool filled);
ImageData Pause();
ImageData Play();
ImageData Arrow(Direction d);
ImageData Pedal(bool gas);
ImageData SteeringWheel();
ImageData Gear(bool drive);
ImageData Sound(bool on);
ImageData Coin();
ImageData Heart();
ImageData Camera();
ImageData Home();
ImageData Restart();
ImageData Next();

}  // namespace parkade::icons
