#pragma once
// A component with no fields and no behaviour: scenes may carry it, and it does nothing.
#include <string_view>

#include "engine/core/component.h"

namespace parkade {

class BaseBehaviour : public Component {
public:
    static constexpr std::string_view kTypeName = "BaseBehaviour";
};

}  // namespace parkade
