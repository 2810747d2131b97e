#include "game/ui/register_ui.h"

#include "game/ui/bar.h"
#include "game/ui/dialogue.h"
#include "game/ui/point_bar.h"
#include "game/ui/show_dialogue_transition.h"
#include "game/ui/window_keys.h"

namespace parkade {

void RegisterGameUiComponents() {
    auto& r = TypeRegistry::Global();
    r.Add<Dialogue>();
    r.Add<Bar>();
    r.Add<ShowDialogueTransition>();
    r.Add<PointBar>();
    r.Add<WindowKeys>();
}

}  // namespace parkade
