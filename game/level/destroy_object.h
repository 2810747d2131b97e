#pragma once
// Scenery that goes for good: the collider tagged `tagName` destroys this object.
#include <string>
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class DestroyObject : public Component {
public:
    static constexpr std::string_view kTypeName = "DestroyObject";

    std::string tagName;

    void TriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<DestroyObject>& t);
};

}  // namespace parkade
