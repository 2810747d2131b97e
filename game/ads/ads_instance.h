#pragma once
// The one registered ad facade of a game: empty until the first ads object's facade registers on
// its first frame, and empty again once that object is gone. Owned by the runtime, so two games
// in one process never share a facade.
#include "engine/core/handle.h"
#include "engine/core/runtime.h"

namespace parkade {

class Ads;

class AdsInstance final : public Service {
public:
    Ads* get() const { return instance_.get(); }
    void Register(Ads& ads) { instance_ = Ref<Ads>(ads); }

private:
    Ref<Ads> instance_;
};

}  // namespace parkade
