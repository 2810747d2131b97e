#pragma once
// The bay's painted lines, which tell the player when the car is fully in: they turn from the
// outside material to the inside one while all four wheels of the car in play stand within the
// rectangle, and back when any wheel leaves it. Sits on the lines' own object; the rectangle is
// centred on that object, `size` across (its x) and along (its z). A wheel counts by the centre
// of its hub, where the car controller has it now.
//
// Only the renderer's material name changes: the materials themselves are shared by every bay.
#include <string_view>

#include "engine/core/asset_name.h"
#include "engine/core/scene_object.h"

namespace parkade {

class GameManager;
class MeshRenderer;

class BayOutline : public Component {
public:
    static constexpr std::string_view kTypeName = "BayOutline";

    // Whose car in play is watched; empty: the scene's level controller, found on the first frame.
    Ref<GameManager> gameManager;
    Vec2 size{3.7f, 12.7f};  // m, inside the lines of the large bay
    MaterialName outsideMaterial{"BayOutline"};
    MaterialName insideMaterial{"BayOutlineInside"};

    // As the outline shows it; a headless run keeps it at its first frame.
    bool allWheelsInside() const { return inside_; }

    void FirstFrame() override;
    void Frame() override;

    static void Reflect(TypeBuilder<BayOutline>& t);

private:
    int WheelsInside() const;
    void Show(bool inside);

    Ref<MeshRenderer> renderer_;
    bool inside_ = false;
    bool drawn_ = true;  // false in a headless run: the outline is left as the first frame set it
};

}  // namespace parkade
