#pragma once
// A picture from a sprite (or a plain colour when no sprite is set), drawn stretched to its
// rectangle, 9-sliced by the sprite's border, or filled from the left by fillAmount.
#include "engine/core/asset_name.h"
#include "engine/core/type_info.h"
#include "engine/render_backend/render_types.h"
#include "engine/ui/graphic.h"

namespace parkade {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
std::vector<EnumName> EnumNames(ImageType);

class Image : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Image";
    static void Reflect(TypeBuilder<Image>& t);

    ImageType type = ImageType::Simple;
    float fillAmount = 1;  // Filled: 0..1 of the width, from the left

    const SpriteName& sprite() const { return sprite_; }
    void SetSprite(const SpriteName& s);
    void SetSprite(std::string_view name) { SetSprite(SpriteName{std::string(name)}); }

    // The sprite as the draw list resolved it: looked up again after a change of sprite or of
    // the lookup (`lookupGeneration`), never per frame.
    struct Resolved {
        TextureId texture;
        Vec4 border;
        uint64_t generation = 0;
        bool valid = false;
    };
    Resolved& resolved() const { return resolved_; }

private:
    SpriteName sprite_;
    mutable Resolved resolved_;
};

}  // namespace parkade
