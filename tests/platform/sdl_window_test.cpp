// The real SDL event pump on SDL's dummy video driver (no display, no GL): events pushed into
// SDL's queue come out as Input state and window events.
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace parkade {
namespace {

// Gives each test a new 640 x 480 window without OpenGL and an Input of its own. A test fills SDL
// events and queues them with Push, Key or Window, then calls Pump once to play one frame, and
// reads the result from input or from the returned window events.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it has to be set before the
        // window is created.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WindowConfig config;
        config.openGl = false;
        config.state.width = 640;
        config.state.height = 480;
        std::string error;
        window = SdlWindow::Create(config, error);
        ASSERT_TRUE(window) << error;
        window->PumpEvents(input, 0);  // drain start-up events
    }
    // SDL copies the event into its queue, so a test may change the same one and push it again.
    // The result is 1 when queued, 0 when a filter dropped it and negative on failure. A failed
    // ASSERT leaves just this helper; the calling test runs on.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        Push(e);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        Push(e);
    }
    // The queue is read before BeginFrame, so presses and releases gathered from it become the
    // edges of the frame the test looks at next. The list is handed on by reference, so check it
    // before pumping again.
    const std::vector<WindowEventKind>& Pump(float dt = 1.0f / 60) {
        const auto& events = window->PumpEvents(input, dt);
        input.BeginFrame();
        return events;
    }
    Input input;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, KeysReachInputAndRepeatsAreDropped) {
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_RETURN, true);
    Pump();
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    // SDL sends further key-down events while a key is held and marks them with a non-zero repeat.
    // Taken as presses, they would fire a one-shot action again and again, so GetKeyDown must stay
    // false while GetKey remains true.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_W;
    repeat.key.repeat = 1;
    Push(repeat);
    Pump();
    EXPECT_FALSE(input.GetKeyDown(Key::W));
    EXPECT_TRUE(input.GetKey(Key::W));
    Key(SDL_SCANCODE_W, false);
    Pump();
    EXPECT_TRUE(input.GetKeyUp(Key::W));
}

TEST_F(SdlWindowTest, MouseIsPointerZeroWithYUp) {
    EXPECT_EQ(input.ScreenWidth(), 640);
    EXPECT_EQ(input.ScreenHeight(), 480);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 30;
    Push(e);
    Pump();
    ASSERT_EQ(input.Pointers().size(), 1u);
    const Pointer& p = input.Pointers()[0];
    EXPECT_EQ(p.id, 0);
    EXPECT_TRUE(p.wentDown);
    EXPECT_FLOAT_EQ(p.position.x, 100);
    // SDL counts y down from the top edge and Input counts it up from the bottom: 480 - 30 = 450.
    EXPECT_FLOAT_EQ(p.position.y, 450);

    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;  // only the left button is a pointer
    Push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    Push(e);
    Pump();
    EXPECT_TRUE(input.Pointers()[0].wentUp);
}

TEST_F(SdlWindowTest, TouchFingersBecomePointersFromOne) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 123456;
    // SDL gives touch positions as fractions of the window, with y downwards. The first finger
    // therefore lands at x = 0.25 * 640 = 160 and y = (1 - 0.75) * 480 = 120.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    Push(e);
    e.tfinger.fingerId = 99;
    e.tfinger.x = 0.5f;
    Push(e);
    Pump();
    ASSERT_EQ(input.Pointers().size(), 2u);
    // Ids follow the order of the presses, not SDL's own finger ids, and start at one because zero
    // is the mouse.
    EXPECT_EQ(input.Pointers()[0].id, 1);
    EXPECT_EQ(input.Pointers()[1].id, 2);
    EXPECT_FLOAT_EQ(input.Pointers()[0].position.x, 160);
    EXPECT_FLOAT_EQ(input.Pointers()[0].position.y, 120);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 123456;
    Push(e);
    Pump();
    // A lifted finger is still listed in the frame of its release; otherwise nobody could see
    // wentUp.
    EXPECT_TRUE(input.Pointers()[0].wentUp);
}

TEST_F(SdlWindowTest, WindowEventsAreReportedInOrder) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    const auto& events = Pump();
    EXPECT_EQ(events, (std::vector<WindowEventKind>{WindowEventKind::FocusLost,
                                                    WindowEventKind::Minimized}));
    EXPECT_TRUE(window->Minimized());
    EXPECT_FALSE(window->Focused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_CLOSE);
    const auto& later = Pump();
    EXPECT_EQ(later, (std::vector<WindowEventKind>{WindowEventKind::Restored,
                                                   WindowEventKind::FocusGained,
                                                   WindowEventKind::QuitRequested}));
    // The close request arrives both as an event in the list and as a state the window keeps, so
    // it can still be asked for after the list has been read.
    EXPECT_TRUE(window->QuitRequested());
}

TEST_F(SdlWindowTest, QAndETiltTheEmulatedDevice) {
    // Without a real sensor the tilt comes from the Q and E keys.
    EXPECT_FALSE(window->HasAccelerometer());
    Key(SDL_SCANCODE_E, true);
    // One key-down event is enough for all thirty frames: the key counts as held until its key-up,
    // and each Pump eases the tilt on by 1/60 s, half a second in total.
    for (int i = 0; i < 30; ++i) Pump();
    EXPECT_GT(input.Tilt().x, 0.5f);
    Key(SDL_SCANCODE_E, false);
    Key(SDL_SCANCODE_Q, true);
    // Twice as many frames as before, since the tilt must first come back from the right through
    // level.
    for (int i = 0; i < 60; ++i) Pump();
    EXPECT_LT(input.Tilt().x, -0.5f);
}

TEST_F(SdlWindowTest, StateRemembersTheWindowedSize) {
    WindowState s = window->State();
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(window->VideoDriver(), "dummy");
    EXPECT_TRUE(window->Offscreen());
    EXPECT_NE(window->Describe().find("dummy"), std::string::npos);
}

TEST_F(SdlWindowTest, IconTakesWellFormedPicturesOnly) {
    // Two by two texels of four bytes need exactly 16 bytes. One byte fewer is refused, and so is
    // a picture with no size at all.
    ImageData icon{.name = "icon", .width = 2, .height = 2, .rgba = std::vector<uint8_t>(16, 255)};
    EXPECT_TRUE(window->SetIcon(icon));
    icon.rgba.pop_back();
    EXPECT_FALSE(window->SetIcon(icon));
    EXPECT_FALSE(window->SetIcon(ImageData{}));
}

TEST(KeyFromScancode, MapsTheKeysTheGameUses) {
    struct Case { SDL_Scancode code; Key key; };
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A}, {SDL_SCANCODE_Z, Key::Z}, {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_1, Key::Num1}, {SDL_SCANCODE_9, Key::Num9}, {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12}, {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RCTRL, Key::RightCtrl},
        {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyFromScancode(c.code), c.key) << c.code;
}

}  // namespace
}  // namespace parkade
