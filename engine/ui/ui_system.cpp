/*
 * Keeps the flattened canvas trees and answers from them where things lie, what is under a point,
 * who handles an event and which field has the keyboard. Canvases register in canvases_; Rebuild
 * copies the active outermost ones into trees_, and Layout sorts these and places their nodes,
 * parents first. Drawing reads the node arrays forward and hit testing backward, so what is drawn
 * last is hit first. The copy is reused until the tree version or a node's parent changes, so
 * Layout has to run before the nodes are read.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_version.h"

namespace parkade {

UiSystem::UiSystem(Runtime& runtime) : RuntimeSystem(SystemOrder::Interface), runtime_(runtime) {
    // Canvases enabled before the system existed have not registered.
    auto adopt = [this](SceneObject& o) {
        if (auto* c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled()) AddCanvas(*c);
    };
    // There may be no active scene yet; the persistent scene is searched as well, for canvases on
    // objects kept across loads.
    if (Scene* s = runtime_.activeScene()) s->ForEachObject(adopt);
    runtime_.persistentScene().ForEachObject(adopt);
}

UiSystem::~UiSystem() = default;

// The focused field is read after routing, so a handler that moves the focus also decides which
// field gets this frame's keys. A field that was disabled or made non-interactable loses the focus
// instead of receiving them.
void UiSystem::AfterInput() {
    if (layoutEachFrame) Layout();
    RoutePointers();
    if (InputField* f = focusedField()) {
        if (f->isActiveAndEnabled() && f->interactable())
            f->ProcessKeys(runtime_.input());
        else
            Focus(nullptr);
    }
}

void UiSystem::Present() {
    // When off, neither the list nor the sink is touched here; the renderer then calls
    // BuildDrawList itself.
    if (!buildEachRender) return;
    BuildDrawList();
    if (sink_) sink_(items_);
}

void UiSystem::SceneChanged() {
    MarkUiTreeChanged();
    // Presses on the old scene's controls end with it.
    tracks_.clear();
}

void UiSystem::SetSpriteLookup(UiSpriteLookup lookup) {
    lookup_ = std::move(lookup);
    // Makes the result cached on every image outdated; each is looked up again when it is next
    // drawn.
    ++lookupGeneration_;
}

void UiSystem::AddCanvas(Canvas& canvas) {
    Ref<Canvas> r(canvas);
    // Registering twice is harmless: the constructor and the canvas itself may both add the same
    // one.
    if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
    MarkUiTreeChanged();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, Ref<Canvas>(canvas));
    MarkUiTreeChanged();
}

// ---------------------------------------------------------------------------------------------
// The flattened trees.

bool UiSystem::TreesStale() const {
    if (builtVersion_ != UiTreeVersion()) return true;
    // Re-parenting has no hook of its own: compare each node's parent with the cached one.
    for (const Tree& t : trees_) {
        if (!t.canvas) return true;
        // Starts at 1 because the root's parent index is -1 and cannot be used to look up a node.
        for (size_t i = 1; i < t.nodes.size(); ++i) {
            const SceneObject* o = t.nodes[i].object.get();
            const SceneObject* p = t.nodes[static_cast<size_t>(t.nodes[i].parent)].object.get();
            if (!o || !p || o->parent() != p || !t.nodes[i].rt) return true;
        }
    }
    return false;
}

void UiSystem::Rebuild() {
    // Destroyed canvases go first, so ref.get() below is never null.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    size_t n = 0;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another one is drawn as part of it.
        bool nested = false;
        // Only an active outer canvas takes this one in; if the outer one is disabled, the inner
        // canvas becomes a tree of its own.
        for (SceneObject* p = c->object().parent(); p && !nested; p = p->parent())
            if (auto* outer = p->GetComponent<Canvas>(); outer && outer->isActiveAndEnabled())
                nested = true;
        if (nested) continue;
        // Existing Tree slots are refilled to keep the memory of their node arrays; surplus ones
        // are cut off after the loop.
        if (n == trees_.size()) trees_.emplace_back();
        Tree& t = trees_[n++];
        t.canvas = ref;
        t.nodes.clear();
        AddSubtree(t, c->object(), -1);
    }
    trees_.resize(n);
    builtVersion_ = UiTreeVersion();
}

// Adds an object, then its children in order, depth first. So a parent always has a lower index
// than its children, which Layout relies on, and later siblings come later, which drawing and hit
// testing rely on.
void UiSystem::AddSubtree(Tree& tree, SceneObject& o, int parent) {
    Node node;
    node.object = Ref<SceneObject>(o);
    node.rt = o.GetComponent<RectTransform>();
    // Below the root, an object without a rectangle has no place in the layout: it and its
    // children are left out.
    if (parent >= 0 && !node.rt) return;
    node.image = o.GetComponent<Image>();
    node.text = o.GetComponent<Text>();
    node.parent = parent;
    int index = static_cast<int>(tree.nodes.size());
    tree.nodes.push_back(node);
    for (size_t i = 0; i < o.childCount(); ++i) {
        SceneObject& ch = *o.child(i);
        // Inactive children are left out with all below them; switching one on bumps the tree
        // version and brings it in.
        if (ch.activeInHierarchy()) AddSubtree(tree, ch, index);
    }
}

void UiSystem::SortTrees() {
    // Insertion sort: a handful of canvases, stable, no allocation.
    for (size_t i = 1; i < trees_.size(); ++i)
        for (size_t j = i; j > 0; --j) {
            const Canvas* a = trees_[j - 1].canvas.get();
            const Canvas* b = trees_[j].canvas.get();
            // Lower orders come first, to be drawn underneath: 0, 5, 3 becomes 0, 3, 5. Equal
            // orders stay as they are.
            if (!a || !b || a->sortOrder <= b->sortOrder) break;
            std::swap(trees_[j - 1], trees_[j]);
        }
}

void UiSystem::Layout() {
    if (TreesStale()) Rebuild();
    // Sorted on each layout, since TreesStale does not look at sortOrder.
    SortTrees();
    const int w = runtime_.input().ScreenWidth(), h = runtime_.input().ScreenHeight();
    for (Tree& t : trees_) {
        Canvas* c = t.canvas.get();
        if (!c || t.nodes.empty()) continue;
        c->Fit(w, h);
        Node& root = t.nodes[0];
        root.rect = c->rootRect();
        root.place = c->rootPlacement();
        if (RectTransform* rt = root.rt.get()) rt->PlaceAsRoot(root.rect, root.place);
        for (size_t i = 1; i < t.nodes.size(); ++i) {
            Node& n = t.nodes[i];
            // Already placed in this pass, as its index is lower than i.
            const Node& p = t.nodes[static_cast<size_t>(n.parent)];
            RectTransform* rt = n.rt.get();
            rt->Place(p.rect, p.place);
            n.rect = rt->rect();
            n.place = rt->placement();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hits.

SceneObject* UiSystem::HitObject(Vec2 screen) {
    // Handlers run between hits and may have switched things on or off.
    if (builtVersion_ != UiTreeVersion()) Layout();
    // Backward through canvases and nodes, so the first match is the topmost one.
    for (size_t ti = trees_.size(); ti-- > 0;) {
        const Tree& t = trees_[ti];
        const Canvas* c = t.canvas.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        for (size_t i = t.nodes.size(); i-- > 0;) {
            const Node& n = t.nodes[i];
            const Image* img = n.image.get();
            const Text* txt = n.text.get();
            bool target = (img && img->raycastTarget && img->isActiveAndEnabled()) ||
                          (txt && txt->raycastTarget && txt->isActiveAndEnabled());
            // Anything that is not a raycast target lets the point through to what lies behind it.
            if (!target) continue;
            SceneObject* o = n.object.get();
            if (!o || !o->activeInHierarchy()) continue;
            Vec2 local;
            if (n.place.ToLocal(screen, local) && n.rect.Contains(local)) return o;
        }
    }
    return nullptr;
}

Ref<SceneObject> UiSystem::HitTest(Vec2 screen) {
    Layout();
    return Ref<SceneObject>(HitObject(screen));
}

// The nearest object wins, and on one object the first matching component. A null object gives
// null.
PointerHandler* UiSystem::FindHandler(SceneObject* object, EventTriggerType kind) {
    for (SceneObject* o = object; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* h = dynamic_cast<PointerHandler*>(o->component(i));
            if (h && h->isActiveAndEnabled() && h->HandlesPointer(kind)) return h;
        }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Keyboard focus.

InputField* UiSystem::focusedField() const {
    return focused_.get();
}

void UiSystem::Focus(InputField* field) {
    InputField* old = focused_.get();
    // Focusing the same field again changes nothing, so its caret does not start its blink anew.
    if (old == field) return;
    // Set before the old field is told, so that a nested call sees the new state. If A's onEndEdit
    // focuses C during Focus(B), the nested call unfocuses B and focuses C; back here focused_ is
    // no longer B, and B is left alone.
    focused_ = field;
    // onEndEdit of the old field may focus another one; that choice stands.
    if (old) old->SetFocused(false, 0);
    if (field && focused_.get() == field) field->SetFocused(true, runtime_.time().unscaledTime);
}

}  // namespace parkade
