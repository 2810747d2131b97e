/*
 * Shows one page of a row at a time. PageController takes its own children as pages and listens to
 * its buttons' clicks; PageScript takes PageParent's children and has its steps called through the
 * reflected methods. Both fill their list on the first frame, refuse a step that would leave it,
 * and let SetStepButtons set the buttons after each change of page.
 */
#include "game/menus/page_navigation.h"

#include "engine/ui/button.h"
#include "game/menus/level_selection.h"
#include "game/ui/object_groups.h"

namespace parkade {
namespace {
void SetActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// The listener keeps a Ref to the owner and looks it up at each click, so a click does nothing
// once the Ref yields no object.
template <class T>
void ListenOnClick(const Ref<SceneObject>& buttonObject, T& owner, void (T::*step)()) {
    if (!buttonObject) return;
    if (Button* b = buttonObject->GetComponent<Button>()) {
        Ref<T> self(owner);
        b->onClick.AddListener([self, step] {
            if (T* t = self.get()) (t->*step)();
        });
    }
}
}  // namespace

void populateArray(std::vector<Ref<SceneObject>>& mArray, const SceneObject* mParent) {
    mArray.clear();
    if (!mParent) return;
    for (size_t i = 0; i < mParent->childCount(); ++i) mArray.emplace_back(mParent->child(i));
}

void SetStepButtons(const Ref<SceneObject>& back, const Ref<SceneObject>& forward, int32_t number,
                    int32_t min, int32_t max) {
    // For pages 0 to 2, page 0 gives forward only, page 1 both and page 2 back only. With a single
    // page min equals max and both are off.
    SetActive(back, number > min);
    SetActive(forward, number < max);
}

void PageController::FirstFrame() {
    numberOfPages = static_cast<int32_t>(object().childCount());
    if (numberOfPages > 0) {
        populateArray(pages, &object());
        SetAllActive(pages, false);
        SetActive(pages[0], true);
        selectedPageIndex = 0;
        SetActive(PreviousButton, false);
    }
    ListenOnClick(NextButton, *this, &PageController::nextPage);
    ListenOnClick(PreviousButton, *this, &PageController::previousPage);
}

void PageController::nextPage() {
    // With three pages a call at index 2 stops here. With none the limit is -1, so 0 stops too and
    // Step never indexes an empty list.
    if (selectedPageIndex >= numberOfPages - 1) return;
    Step(1);
}

void PageController::previousPage() {
    if (selectedPageIndex < 1) return;
    Step(-1);
}

// Callers have checked that the new index exists. Only the old and the new page are switched,
// which relies on FirstFrame having turned the others off.
void PageController::Step(int32_t by) {
    SetActive(pages[static_cast<size_t>(selectedPageIndex)], false);
    selectedPageIndex += by;
    SetActive(pages[static_cast<size_t>(selectedPageIndex)], true);
    SetStepButtons(PreviousButton, NextButton, selectedPageIndex, 0, numberOfPages - 1);
}

void PageController::Reflect(TypeBuilder<PageController>& t) {
    t.field("NextButton", &PageController::NextButton);
    t.field("PreviousButton", &PageController::PreviousButton);
    t.method("nextPage", &PageController::nextPage);
    t.method("previousPage", &PageController::previousPage);
}

void PageScript::FirstFrame() {
    populateArray(Pages, PageParent.get());
    SetFirst();
}

void PageScript::SetFirst() {
    if (Pages.empty()) return;
    Show(0);
}

void PageScript::LeftArrowButton() {
    if (selectedPage - 1 < 0) return;
    Show(selectedPage - 1);
}

void PageScript::RightArrowButton() {
    if (selectedPage + 1 >= static_cast<int32_t>(Pages.size())) return;
    Show(selectedPage + 1);
}

// Needs a valid index, which its callers check. Turning all pages off first makes the result
// independent of which page was on.
void PageScript::Show(int32_t page) {
    selectedPage = page;
    SetAllActive(Pages, false);
    SetActive(Pages[static_cast<size_t>(page)], true);
    SetStepButtons(leftButton, rightButton, page, 0, static_cast<int32_t>(Pages.size()) - 1);
}

void PageScript::Reflect(TypeBuilder<PageScript>& t) {
    t.field("LevelSelectionScript", &PageScript::LevelSelectionScript);
    t.field("leftButton", &PageScript::leftButton);
    t.field("rightButton", &PageScript::rightButton);
    t.field("PageParent", &PageScript::PageParent);
    t.method("LeftArrowButton", &PageScript::LeftArrowButton);
    t.method("RightArrowButton", &PageScript::RightArrowButton);
    t.method("SetFirst", &PageScript::SetFirst);
}

}  // namespace parkade
