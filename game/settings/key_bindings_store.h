#pragma once
// The player's key and controller bindings in the preference store, and the keys and controller
// buttons that the game keeps for itself and that no binding may take.
#include <string>
#include <string_view>

#include "engine/core/input_bindings.h"

namespace parkade {

class Runtime;
class PrefStore;

// Replaces the runtime's bindings with the stored ones. A stored name that is no key or
// controller input, a reserved one, or one that another stored binding already has, is ignored
// with one log line; its slot keeps the default unless another action now has that.
void LoadBindings(Runtime& rt);
void SaveBindings(PrefStore& prefs, const InputBindings& bindings);

// What a key or controller input is kept for ("pressing buttons"), empty when it is free.
std::string_view ReservedKeyUse(Key key);
std::string_view ReservedPadUse(PadInput input);

// As the player reads them: "Steer left", "W", "LEFT SHIFT", "RT", "L stick left", "-".
std::string ActionLabel(Action action);
std::string KeyLabel(Key key);
std::string PadLabel(PadInput input);

}  // namespace parkade
