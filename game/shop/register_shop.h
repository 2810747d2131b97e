#pragma once

namespace parkade {

// Adds the shop's components (selection, detail panel, unlock, upgrade, gold store) to
// TypeRegistry::Global().
void RegisterShopComponents();

}  // namespace parkade
