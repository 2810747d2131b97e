/*
 * Adds the menu component types to the global type registry, one Add call for each type. No
 * component is created here and no state is kept in this code.
 */
#include "game/menus/register_menus.h"

#include "engine/core/type_info.h"
#include "game/menus/exit_windows.h"
#include "game/menus/level.h"
#include "game/menus/level_best.h"
#include "game/menus/level_selection.h"
#include "game/menus/level_selection_page_type.h"
#include "game/menus/loading.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_focus.h"
#include "game/menus/mode_selection.h"
#include "game/menus/page_navigation.h"
#include "game/menus/player_name.h"
#include "game/menus/rate_us_dialogue.h"
#include "game/menus/selection_manager.h"
#include "game/menus/turntable.h"

namespace parkade {

void RegisterMenuComponents() {
    // Bound by reference so that the types go into the shared registry and not into a local copy.
    auto& r = TypeRegistry::Global();
    // The type is passed as a template argument, so a component added to this list also needs its
    // header included above.
    r.Add<SelectionManager>();
    r.Add<MainMenu>();
    r.Add<ModeSelection>();
    r.Add<Loading>();
    r.Add<LevelLoader>();
    r.Add<RateUsDialogue>();
    r.Add<PlayerName>();
    r.Add<ExitGame>();
    r.Add<ExitDialogue>();
    r.Add<PageController>();
    r.Add<PageScript>();
    r.Add<Level>();
    r.Add<LevelBest>();
    r.Add<LevelSelection>();
    r.Add<LevelSelectionPageType>();
    r.Add<FocusScope>();
    r.Add<MenuFocus>();
    r.Add<Turntable>();
}

}  // namespace parkade
