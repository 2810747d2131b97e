#pragma once
// Runtime-wide machinery with its own places in the frame (interface routing, tweens, sound,
// drawing, the automation driver, the demo director), and the one table of the order they run in.
#include <cstdint>

namespace parkade {

// The order of the runtime systems at every phase of the frame, first to last. Where a system is
// added (the game host, the window, the demo, the automation session, a test) does not change
// it; two systems on the same rank keep the order in which they were added.
//
//   rank         system            AfterInput  AfterSequences  Present  SceneChanged
//   Graphics     SceneGraphics     -           -               -        -
//   Ads          AdNetworks        delivers    -               waits    -
//                                  events                      for the
//                                                              event thread
//   Interface    UiSystem          routes      -               builds   resets
//                                  pointers                    draws
//   Tweens       TweenService      -           runs tweens     -        -
//   Sound        SoundSystem       -           -               advances -
//   Drawing      RenderSystem      -           -               draws    forgets poses
//   Housekeeping HeapTrim          -           -               returns  counts down
//                                                              freed
//                                                              memory
//                SoundHandOver     -           -               uploads  -
//                                                              sounds
//                                                              built
//                                                              ahead
//   Automation   DriverHooks       commands    -               -        forgets the car
//                ReplayFeeder      a recorded  -               -        -
//                                  frame
//   Demo         DemoDirector      -           watches level   -        starts autopilot
//
// Why this order: a full-screen ad covers the screen before the frame's pointers are routed,
// and is drawn in the same frame; the interface routes the frame's pointer before the driver's commands act on
// the same frame, and its draw list must be ready before drawing; the demo reads the level
// after the tweens moved it.
enum class SystemOrder : uint8_t {
    Graphics,
    Ads,
    Interface,
    Tweens,
    Sound,
    Drawing,
    Housekeeping,
    Automation,
    Demo,
};

class RuntimeSystem {
public:
    explicit RuntimeSystem(SystemOrder order) : order_(order) {}
    RuntimeSystem(const RuntimeSystem&) = delete;
    RuntimeSystem& operator=(const RuntimeSystem&) = delete;
    virtual ~RuntimeSystem() = default;

    // Step 1, once the frame's input state and clock are set, before any first-frame call.
    virtual void AfterInput() {}
    // Step 7, after the scheduled calls and sequences, before the components' AfterFrame.
    virtual void AfterSequences() {}
    // Step 9, after every AfterFrame: the frame is drawn and heard.
    virtual void Present() {}
    // After a scene load took effect: the new scene's objects are created and enabled, none has
    // had its first frame yet.
    virtual void SceneChanged() {}

    SystemOrder order() const { return order_; }

private:
    SystemOrder order_;
};

}  // namespace parkade
