/*
 * Registers the image's fields and swaps its sprite by name.
 */
#include "engine/ui/image.h"

namespace parkade {

std::vector<EnumName> EnumNames(ImageType) {
    return {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}};
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.property<const SpriteName&>("sprite", &Image::sprite, &Image::SetSprite);
    ReflectGraphic(t);
    t.field("type", &Image::type);
    t.field("fillAmount", &Image::fillAmount);
}

void Image::SetSprite(const SpriteName& s) {
    if (s == sprite_) return;
    sprite_ = s;
    // Makes the cached lookup stale; setting an equal name returns earlier and keeps it.
    resolved_.valid = false;
}

}  // namespace parkade
