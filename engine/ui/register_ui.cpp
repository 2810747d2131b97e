/*
 * Adds the concrete interface component types to the global registry in one call. Shared bases
 * such as Selectable have no entry of their own; Slider, Scrollbar and Toggle list its fields
 * through ReflectSelectable in their own Reflect.
 */
#include "engine/ui/register_ui.h"

#include "engine/core/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace parkade {

void RegisterUiComponents() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Add<RectTransform>();
    r.Add<Canvas>();
    r.Add<Image>();
    r.Add<Text>();
    r.Add<Button>();
    r.Add<Toggle>();
    r.Add<ToggleGroup>();
    r.Add<Slider>();
    r.Add<Scrollbar>();
    r.Add<InputField>();
    r.Add<EventTrigger>();
}

}  // namespace parkade
