#pragma once
// What images and texts share: a colour, whether pointers hit them, and a tint that the
// controls set for their pressed and disabled looks (multiplied with the colour, so a script
// that sets the colour keeps its choice). Disabling the component hides the picture and stops
// hits; the object and its children stay.
#include "engine/core/component.h"
#include "engine/core/type_info.h"
#include "engine/math/vec.h"

namespace parkade {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // colour × tint, as drawn.
    Color drawColor() const;

    void Created() override;
    void Enabled() override;
    void Disabled() override;
    void Destroyed() override;

protected:
    template <class T>
    static void ReflectGraphic(TypeBuilder<T>& t) {
        t.field("color", &Graphic::color);
        t.field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    Color tint_ = Color::White();
};

}  // namespace parkade
