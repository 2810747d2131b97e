#pragma once
// The interface's runtime machinery, one per Runtime (AddSystem<UiSystem>(runtime); it runs
// before any system that draws the frame, so that the draw list is ready when it does):
//
//   AfterInput  lays out every active canvas (unless layoutEachFrame is off), routes this
//               frame's pointers to the controls and event triggers under them, and feeds the
//               keyboard to the focused text field.
//   Present     lays out again (scripts moved things during the frame) and builds the draw
//               list: the images and texts of active objects, canvases by sort order, each in
//               hierarchy order (parents under children, later siblings on top). The list goes
//               to the draw sink when one is set; it is built either way, so headless runs and
//               tests can read it.
//
// Pointer routing, per pointer (mouse and each touch separately, so a pedal can be held while
// the wheel turns): a press hits the topmost raycast-target image or text under it (a window
// that covers the screen blocks what is behind it); from that object up through its parents,
// the first active, enabled component that handles a kind of event receives it. Press, begin
// drag (once the pointer is dragThreshold pixels from where it went down, if something there
// handles drags), drag, release and end of drag go to the receivers chosen at the press; a
// click goes to the press's click receiver if the release is over an object with the same
// click receiver and no drag began.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/render_backend/font.h"
#include "engine/render_backend/render_types.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

class Canvas;
class Image;
class Text;
class InputField;

// What the draw list needs of a sprite: the renderer's texture (which carries the 9-slice
// border) and the border itself.
struct UiSprite {
    TextureId texture;
    Vec4 border;  // left, bottom, right, top, sprite pixels
};
using UiSpriteLookup = std::function<std::optional<UiSprite>(std::string_view name)>;
using UiDrawSink = std::function<void(const std::vector<UiItem>&)>;

class UiSystem final : public RuntimeSystem {
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void AfterInput() override;
    void Present() override;
    void SceneChanged() override;

    // Sprite names are resolved once per image and again after a change of sprite or lookup.
    // Without a lookup, or for an unknown name, images draw as plain rectangles of their colour.
    void SetSpriteLookup(UiSpriteLookup lookup);
    void SetDrawSink(UiDrawSink sink) { sink_ = std::move(sink); }
    // Used to place the text caret; loaded from the default folders when first needed otherwise.
    void SetFonts(std::shared_ptr<const FontSet> fonts) { fonts_ = std::move(fonts); }

    void Layout();
    // Lays out and fills `out` (reusing its items) with this moment's interface. For a renderer
    // that asks for the list itself (set buildEachRender to false then).
    void BuildDrawList(std::vector<UiItem>& out);
    const std::vector<UiItem>& BuildDrawList();
    // The list built by the last Present (or BuildDrawList()).
    const std::vector<UiItem>& drawList() const { return items_; }
    bool buildEachRender = true;
    // False: AfterInput leaves the layout as it was (a run that nobody sees or presses, such as
    // the headless demo); a hit test or a draw list still lays out first.
    bool layoutEachFrame = true;

    // The topmost raycast target under a screen point (pixels, y up), laid out as of now; empty
    // when the point is over no interface.
    Ref<SceneObject> HitTest(Vec2 screen);
    // The first component from `object` up its parents that takes `kind` (what a press there
    // would reach).
    static PointerHandler* FindHandler(SceneObject* object, EventTriggerType kind);
    // True while the pointer is held after a press that landed on the interface; game code
    // that reads raw pointers (camera drag) skips those.
    bool PointerOnUi(int pointerId) const;

    // The text field with the keyboard focus; the window backend starts text input (and the
    // phone keyboard) while there is one.
    InputField* focusedField() const;
    bool WantsTextInput() const { return focusedField() != nullptr; }
    void Focus(InputField* field);

    float dragThreshold = 10;  // pixels

    // Canvases register themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    struct Node {
        Ref<SceneObject> object;
        Ref<RectTransform> rt;  // may be empty on a canvas root
        Ref<Image> image;
        Ref<Text> text;
        int parent = -1;
        LocalRect rect;
        UiPlacement place;
    };
    struct Tree {
        Ref<Canvas> canvas;
        std::vector<Node> nodes;
    };
    struct Track {
        int id = 0;
        Vec2 pressPosition, last;
        Ref<PointerHandler> press, click, drag;
        bool dragging = false;
        bool eligibleForClick = true;
        bool onUi = false;
        bool done = false;
    };

    bool TreesStale() const;
    void Rebuild();
    void AddSubtree(Tree& tree, SceneObject& object, int parent);
    void SortTrees();
    SceneObject* HitObject(Vec2 screen);

    void RoutePointers();
    size_t Press(int id, Vec2 pos);
    void Move(Track& t, Vec2 pos);
    void Release(Track& t, Vec2 pos);
    PointerEventData EventFor(const Track& t, Vec2 pos) const;
    static void Send(const Ref<PointerHandler>& to, EventTriggerType kind, PointerEventData& e);

    template <class T>
    T& NextItem();
    void EmitImage(const Node& n, const Image& image);
    void EmitText(const Node& n, const Text& text);
    void EmitCaret(const Node& n, const Text& text, const InputField& field);
    void Resolve(const Image& image);
    const FontSet* Fonts();

    Runtime& runtime_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Tree> trees_;
    uint64_t builtVersion_ = 0;
    std::vector<Track> tracks_;
    Ref<InputField> focused_;

    UiSpriteLookup lookup_;
    uint64_t lookupGeneration_ = 1;
    UiDrawSink sink_;
    std::shared_ptr<const FontSet> fonts_;
    bool fontsFailed_ = false;
    std::vector<UiItem> items_;
    std::vector<UiItem>* out_ = nullptr;  // the list being built
    size_t used_ = 0;
};

}  // namespace parkade
