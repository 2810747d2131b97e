#pragma once
// The two simulated ad networks of one game, with the screen they share, the mobile network's
// event thread and the queue on which work comes back to the main thread. One per runtime (add
// it with AddSystem<AdNetworks>(runtime, settings)); scripts find it with System<AdNetworks>().
//
// In the frame: at the input step, events posted since the last frame are delivered, the work
// handed back to the main thread runs, then the networks' clocks advance (unscaled time: loads
// and countdowns go on while the game is held). At the drawing step the frame waits until the
// event thread has delivered everything the frame posted, so a frame's events are complete
// (their log lines written) when it ends, and a headless run is the same run every time.
// While a full-screen ad is up, the frame's keys and controller are its own (Input::WithholdFrame).
#include <memory>

#include "engine/core/runtime.h"
#include "engine/services/ad_event_thread.h"
#include "engine/services/ad_settings.h"
#include "engine/services/ad_stage.h"
#include "engine/services/main_thread_queue.h"
#include "engine/services/mobile_ad_network.h"
#include "engine/services/video_ad_network.h"

namespace parkade {

class AdNetworks final : public RuntimeSystem {
public:
    AdNetworks(Runtime& runtime, AdSettings settings);
    ~AdNetworks() override;

    MobileAdNetwork& mobile() { return mobile_; }
    VideoAdNetwork& video() { return video_; }
    AdStage& stage() { return stage_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    AdEventThread& eventThread() { return *thread_; }
    const AdSettings& settings() const { return settings_; }
    // Loads already under way answer by the new mode.
    void SetMode(AdMode mode) { settings_.mode = mode; }

    // Delivers what is posted and runs what came back, as the next frame's start would (tests
    // that call scripts between frames).
    void Settle();

    void AfterInput() override;
    void Present() override;

private:
    void TakeTheFramesKeys();

    Runtime& runtime_;
    AdSettings settings_;
    // Stopped first, in the destructor: no event is delivered into a half-destroyed network.
    std::unique_ptr<AdEventThread> thread_;
    MainThreadQueue mainThread_;
    AdStage stage_;
    MobileAdNetwork mobile_;
    VideoAdNetwork video_;
};

}  // namespace parkade
