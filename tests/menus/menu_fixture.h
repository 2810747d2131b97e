#pragma once
// Menu scripts on small scenes built in code: the widget fixture's runtime (with no ads object,
// so every advert call is skipped) and a "Game Play" that is just a named empty scene.
#include <string>
#include <vector>

#include "engine/core/built_scene.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {

struct MenuFixture : WidgetFixture {
    std::shared_ptr<MemoryAnalyticsSink> events = std::make_shared<MemoryAnalyticsSink>();

    MenuFixture() {
        rt.analytics().AddSink(events);
        rt.scenes().Add("Game Play", BuiltScene([](Scene& s) { s.CreateObject("Level Root"); }));
    }

    void Key(parkade::Key k, bool down) { rt.input().QueueKey(k, down); }
    // Down in one frame, up in the next.
    void Tap(parkade::Key k) {
        Key(k, true);
        Frame();
        Key(k, false);
        Frame();
    }
};

}  // namespace parkade
