#pragma once
// A bar made of separate segments (the direct children of its object), of which the first n are
// lit. Settings outside 1 .. segments - 1 only record the value.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class PointBar : public Component {
public:
    static constexpr std::string_view kTypeName = "PointBar";

    int32_t Value = 0;       // the value last set
    int32_t EmptyValue = 0;  // unlit segments after the last accepted setting

    void FirstFrame() override;

    void setBarValue(int32_t mValue);
    void addBars(int32_t mValue);
    void subtractBars(int32_t mValue);  // only when mValue < EmptyValue

    static void populateArray(std::vector<Ref<SceneObject>>& mArray, const SceneObject& mParent);
    static void setArrayFalse(const std::vector<Ref<SceneObject>>& mArray);
    // Switches the first mValue elements on.
    static void setArrayTrueByValue(const std::vector<Ref<SceneObject>>& mArray, int32_t mValue);

    static void Reflect(TypeBuilder<PointBar>& t);

private:
    std::vector<Ref<SceneObject>> BarPoints;
};

}  // namespace parkade
