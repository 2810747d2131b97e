/*
 * Adds the game's UI component classes to the global type registry, one Add per class. A new UI
 * component needs its own line here to be registered along with them.
 */
#include "game/ui/register_ui.h"

#include "game/ui/bar.h"
#include "game/ui/dialogue.h"
#include "game/ui/image_switches.h"
#include "game/ui/indicator_on_off_sprite.h"
#include "game/ui/object_groups.h"
#include "game/ui/point_bar.h"
#include "game/ui/self_removal.h"
#include "game/ui/show_dialogue_transition.h"
#include "game/ui/window_keys.h"

namespace parkade {

void RegisterGameUiComponents() {
    // Held by reference, so each Add reaches the shared registry itself.
    auto& r = TypeRegistry::Global();
    r.Add<Dialogue>();
    r.Add<Bar>();
    r.Add<ShowDialogueTransition>();
    r.Add<PointBar>();
    r.Add<WindowKeys>();
    r.Add<iButton>();
    r.Add<OnOffButton>();
    r.Add<ToggleButton>();
    r.Add<ChangeImageOnClick>();
    r.Add<ChangeObjects>();
    r.Add<ToggleButtons>();
    r.Add<ToggleObjects>();
    r.Add<IndicatorOnOffSprite>();
    r.Add<SelfDestroy>();
    r.Add<SelfHide>();
}

}  // namespace parkade
