#pragma once
// Scenery that makes way: the collider tagged `tagName` switches this object off.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class HideObject : public Component {
public:
    static constexpr std::string_view kTypeName = "HideObject";

    std::string tagName;

    void TriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<HideObject>& t);
};

}  // namespace parkade
