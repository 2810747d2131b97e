#pragma once
// Objects that go away by themselves a while after their first frame: destroyed (SelfDestroy)
// or switched off (SelfHide). The delay counts game time; it is set up once, so an object
// switched on again later stays.
#include <string_view>

#include "engine/core/scene_object.h"

namespace parkade {

class SelfDestroy : public Component {
public:
    static constexpr std::string_view kTypeName = "SelfDestroy";

    float time = 0;  // seconds after the first frame

    void DestroyFunction();
    void FirstFrame() override;

    static void Reflect(TypeBuilder<SelfDestroy>& t);
};

class SelfHide : public Component {
public:
    static constexpr std::string_view kTypeName = "SelfHide";

    float time = 0;  // seconds after the first frame

    void HideFunction();
    void FirstFrame() override;

    static void Reflect(TypeBuilder<SelfHide>& t);
};

}  // namespace parkade
