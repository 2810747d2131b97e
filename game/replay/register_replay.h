#pragma once

namespace parkade {

void RegisterReplayComponents();

}  // namespace parkade
