#pragma once

namespace parkade {

void RegisterAssistComponents();

}  // namespace parkade
