/*
 * Shows a number by switching on that many child objects, counted from the first. The children are
 * collected once, on the first frame, and adding or subtracting goes through setBarValue, which
 * keeps the lit segments and EmptyValue in step.
 */
#include "game/ui/point_bar.h"

namespace parkade {
namespace {

// The bar's value follows 32-bit signed arithmetic: past the range it wraps, never undefined.
int32_t Wrapped(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

}  // namespace

void PointBar::FirstFrame() {
    populateArray(BarPoints, object());
    setArrayFalse(BarPoints);
}

// With 5 segments, 3 lights segments 0 to 2 and sets EmptyValue to 2. Setting 0 or 5 changes Value
// but leaves the lit segments and EmptyValue as they were.
void PointBar::setBarValue(int32_t mValue) {
    Value = mValue;
    const auto segments = static_cast<int32_t>(BarPoints.size());
    if (mValue >= 1 && mValue < segments) {
        setArrayFalse(BarPoints);
        setArrayTrueByValue(BarPoints, mValue);
        EmptyValue = segments - mValue;
    }
}

void PointBar::addBars(int32_t mValue) {
    // The sum is taken in 64 bits, so 2147483647 + 1 wraps to -2147483648, which setBarValue then
    // records without lighting anything.
    setBarValue(Wrapped(int64_t{Value} + mValue));
}

void PointBar::subtractBars(int32_t mValue) {
    if (mValue < EmptyValue) {
        setBarValue(Wrapped(int64_t{Value} - mValue));
    }
}

void PointBar::populateArray(std::vector<Ref<SceneObject>>& mArray, const SceneObject& mParent) {
    // Clearing first keeps a repeated call from listing children twice.
    mArray.clear();
    for (size_t i = 0; i < mParent.childCount(); ++i) mArray.emplace_back(mParent.child(i));
}

void PointBar::setArrayFalse(const std::vector<Ref<SceneObject>>& mArray) {
    for (const auto& o : mArray)
        if (o) o->SetActive(false);
}

void PointBar::setArrayTrueByValue(const std::vector<Ref<SceneObject>>& mArray, int32_t mValue) {
    // A count above the size lights all set entries; zero or less lights none.
    for (int32_t i = 0; i < mValue && i < static_cast<int32_t>(mArray.size()); ++i)
        if (mArray[static_cast<size_t>(i)]) mArray[static_cast<size_t>(i)]->SetActive(true);
}

void PointBar::Reflect(TypeBuilder<PointBar>& t) {
    t.method("setBarValue", &PointBar::setBarValue);
    t.method("addBars", &PointBar::addBars);
    t.method("subtractBars", &PointBar::subtractBars);
}

}  // namespace parkade
