#pragma once
// A horizontal fill whose length is a percentage: animated with the tween service (optionally
// with a second, slower fill and a percentage text), or set at once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace parkade {

class Bar : public Component {
public:
    static constexpr std::string_view kTypeName = "Bar";

    enum class BarType : int32_t {
        Single = 0,
        Doubble = 1,  // second fill at half the speed
        SingleWithText = 2,
        DoubbleWithText = 3,  // second fill at the same speed
        Text = 4,             // text only
        PointBar = 5,         // lit segments instead (PointBar); SetBarValue ignores it
    };

    BarType Bars = BarType::Single;
    Ref<SceneObject> Bar1;        // main fill; horizontal scale 1 is full
    Ref<SceneObject> Bar2;        // second fill, double kinds only
    Ref<parkade::Text> BarValue;  // percentage text, kinds with text only

    // Tweens the fills to mValue / 100 (no clamping) and writes the text, by kind.
    void SetBarValue(float mValue);
    // Sets the main fill's horizontal scale at once, whatever the kind.
    void setValue(float mValue);
    // Logs "Points = " and mValue / 10 in whole numbers; nothing is shown.
    void setPointBar(float mValue);

    static void Reflect(TypeBuilder<Bar>& t);

private:
    float BarSpeed = 1.5f;  // seconds of the main fill's tween
};

std::vector<EnumName> EnumNames(Bar::BarType);

}  // namespace parkade
