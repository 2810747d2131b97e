#pragma once
// Stepping through a row of pages, one shown at a time, with a back and a forward button that
// are hidden where no further step is possible. Neither component wraps around.
//   PageController: the pages are its own children; it wires its two buttons itself.
//   PageScript: the pages are the children of PageParent; its steps are bound to its buttons.
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace parkade {

class LevelSelection;

// Fills `mArray` with the direct children of `mParent`, in child order.
void populateArray(std::vector<Ref<SceneObject>>& mArray, const SceneObject* mParent);
// The back and forward buttons for page `number` of min..max: each is on only where its step
// can be taken.
void SetStepButtons(const Ref<SceneObject>& back, const Ref<SceneObject>& forward, int32_t number,
                    int32_t min, int32_t max);

class PageController : public Component {
public:
    static constexpr std::string_view kTypeName = "PageController";

    Ref<SceneObject> NextButton;
    Ref<SceneObject> PreviousButton;
    std::vector<Ref<SceneObject>> pages;
    int32_t selectedPageIndex = 0;

    void nextPage();
    void previousPage();
    int32_t pageCount() const { return numberOfPages; }

    void FirstFrame() override;

    static void Reflect(TypeBuilder<PageController>& t);

private:
    void Step(int32_t by);
    int32_t numberOfPages = 0;
};

class PageScript : public Component {
public:
    static constexpr std::string_view kTypeName = "PageScript";

    Ref<LevelSelection> LevelSelectionScript;  // not used by the steps
    Ref<SceneObject> leftButton;
    Ref<SceneObject> rightButton;
    Ref<SceneObject> PageParent;
    std::vector<Ref<SceneObject>> Pages;
    int32_t selectedPage = 0;

    void LeftArrowButton();
    void RightArrowButton();
    void SetFirst();

    void FirstFrame() override;

    static void Reflect(TypeBuilder<PageScript>& t);

private:
    void Show(int32_t page);
};

}  // namespace parkade
