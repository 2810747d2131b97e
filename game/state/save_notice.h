#pragma once
// One small line at the top of the screen while the preference store cannot save the player's
// progress ("Progress cannot be saved: the disk is full"). It never blocks play: nothing waits
// for it and it takes no pointer hits. It goes away once a write succeeds.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_info.h"
#include "engine/ui/text.h"

namespace parkade {

class Runtime;

class SaveNotice : public Component {
public:
    static constexpr std::string_view kTypeName = "SaveNotice";
    static void Reflect(TypeBuilder<SaveNotice>& t);

    Ref<Text> label;  // on a child, switched on while there is something to say

    void Frame() override;

private:
    std::string shown_;  // the reason the label was last written for; empty while hidden
};

// Puts the notice on a canvas of its own, drawn over every scene and kept across scene loads.
void AddSaveNotice(Runtime& rt);

}  // namespace parkade
