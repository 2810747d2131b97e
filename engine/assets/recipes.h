#pragma once
// How a generated asset is offered to the asset library: a name and the function that builds it.
#include <string_view>

#include "engine/assets/asset_data.h"

namespace parkade {

template <class T>
struct Recipe {
    std::string_view name;
    T (*build)();
};

}  // namespace parkade
