/*
 * Polls the preference store every frame and switches a text line on or off when the reason for
 * unsaved progress changes. AddSaveNotice puts the component on the canvas root and the text on a
 * child, so hiding the line does not switch off the object that has to show it again.
 */
#include "game/state/save_notice.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace parkade {

// Compares without allocating, so a frame with nothing new costs one string comparison.
void SaveNotice::Frame() {
    const std::string_view why = runtime().prefs().unsavedReason();
    if (why == shown_) return;
    shown_.assign(why);
    Text* text = label.get();
    if (!text) return;
    text->object().SetActive(!why.empty());
    if (!why.empty()) text->SetText("Progress cannot be saved: " + shown_);
}

void SaveNotice::Reflect(TypeBuilder<SaveNotice>& t) { t.field("label", &SaveNotice::label); }

void AddSaveNotice(Runtime& rt) {
    Scene& scene = rt.persistentScene();
    SceneObject& root = scene.CreateObject("Save Notice");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = 1000;  // over every window of the game
    SceneObject& line = scene.CreateObject("Text", &root);
    auto& rect = line.AddComponent<RectTransform>();
    // Anchored to both top corners: 40 units narrower than the canvas, 20 a side, with its top 8
    // below the edge.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-40, 48});
    rect.SetAnchoredPosition({0, -8});
    auto& text = line.AddComponent<Text>();
    text.fontSize = 30;
    text.alignment = TextAnchor::UpperCenter;
    text.color = Color{1, 0.85f, 0.3f, 1};
    // Must match the empty shown_ at the start: with no reason to show, Frame returns early and
    // would not hide the line.
    line.SetActive(false);
    root.AddComponent<SaveNotice>().label = &text;
}

}  // namespace parkade
