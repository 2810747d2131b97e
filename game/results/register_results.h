#pragma once

namespace parkade {

// Adds the result windows, the results panel and the text effects to TypeRegistry::Global().
void RegisterGameResultsComponents();

}  // namespace parkade
