/*
 * Adds the parking assist component to the global type registry.
 */
#include "game/assist/register_assist.h"

#include "game/assist/park_assist.h"

namespace parkade {

void RegisterAssistComponents() { TypeRegistry::Global().Add<ParkAssist>(); }

}  // namespace parkade
