// The small toggle and indicator widgets: picture cyclers, object groups, blinking and removal.
#include "engine/ui/image.h"
#include "game/ui/image_switches.h"
#include "game/ui/indicator_on_off_sprite.h"
#include "game/ui/object_groups.h"
#include "game/ui/self_removal.h"
#include "tests/game_widgets/widget_fixture.h"

namespace parkade {
namespace {

// Checks small widgets that swap the picture on a button, show and hide members of a group, blink
// an image, or hide and destroy their own object. Most tests call Build, add a widget to the
// shared button, drive it through its public methods and read the outcome back through Picture or
// Shown. Widgets added to the same button share its one Image, and the group's on and off states
// carry over from one step to the next, so the order of steps within a test matters.
struct ToggleWidgetsTest : WidgetFixture {
    SceneObject* button = nullptr;
    std::vector<Ref<SceneObject>> group;

    // Call once per test: the items are appended to the group, so a second call would leave the
    // first scene's entries in front.
    void Build(int groupSize = 3) {
        Load([&](Scene& s) {
            button = &s.CreateObject("Button");
            button->AddComponent<Image>();
            for (int i = 0; i < groupSize; ++i) group.emplace_back(s.CreateObject("Item " + std::to_string(i)));
        });
    }
    std::string Picture() const { return button->GetComponent<Image>()->sprite().name; }
    // One digit per item in group order, so "101" means that just the middle one is off.
    std::string Shown() const {
        std::string on;
        for (const auto& o : group) on += o->activeSelf() ? '1' : '0';
        return on;
    }
    static std::vector<SpriteName> Pictures(std::initializer_list<const char*> names) {
        std::vector<SpriteName> out;
        for (const char* n : names) out.push_back(SpriteName{n});
        return out;
    }
};

TEST_F(ToggleWidgetsTest, ChangeImageOnClickCyclesAndWrapsAndGoesBackToTheFirst) {
    Build();
    auto& c = button->AddComponent<ChangeImageOnClick>();
    c.Images = Pictures({"p0", "p1", "p2"});
    std::string seen;
    // The index moves before the picture is set, so the first click shows p1; the third passes the
    // end and returns to p0.
    for (int i = 0; i < 4; ++i) {
        c.ChangeImage();
        seen += Picture() + " ";
    }
    EXPECT_EQ(seen, "p1 p2 p0 p1 ");
    c.setDefaultImage();
    EXPECT_EQ(Picture(), "p0");
    EXPECT_EQ(c.selectedImage, 0);
}

TEST_F(ToggleWidgetsTest, StartIndicesOutOfRangeAndEmptyListsAreHandled) {
    Build();
    auto& c = button->AddComponent<ChangeImageOnClick>();
    c.Images = Pictures({"p0", "p1", "p2"});
    // 7 goes up to 8, past the last index, and restarts at 0. A remainder would give 8 % 3 = 2 and
    // show p2 instead.
    c.selectedImage = 7;
    c.ChangeImage();
    EXPECT_EQ(Picture(), "p0");
    c.selectedImage = -2;
    c.ChangeImage();
    EXPECT_EQ(c.selectedImage, -1);  // goes up by one, nothing to show yet

    // An empty list is a configuration fault: nothing changes.
    button->GetComponent<Image>()->SetSprite("kept");
    auto& empty = button->AddComponent<ChangeImageOnClick>();
    empty.ChangeImage();
    empty.setDefaultImage();
    auto& toggle = button->AddComponent<ToggleButton>();
    toggle.ToggleImage();
    auto& objects = button->AddComponent<ChangeObjects>();
    objects.ChangeObject();
    EXPECT_EQ(Picture(), "kept");
    EXPECT_EQ(empty.selectedImage, 0);
}

TEST_F(ToggleWidgetsTest, ToggleButtonShowsTheSecondPictureFirstAndASinglePictureAlways) {
    Build();
    auto& t = button->AddComponent<ToggleButton>();
    t.toggleImages = Pictures({"a", "b"});
    t.ToggleImage();
    EXPECT_EQ(Picture(), "b");
    t.ToggleImage();
    EXPECT_EQ(Picture(), "a");
    // With one entry there is no second picture to step to, so the index must stay on the first.
    t.toggleImages = Pictures({"only"});
    for (int i = 0; i < 3; ++i) {
        t.ToggleImage();
        EXPECT_EQ(Picture(), "only");
    }
}

TEST_F(ToggleWidgetsTest, TwoStateButtonsSetStateAndPicture) {
    Build();
    auto& i = button->AddComponent<iButton>();
    i.OnImage = SpriteName{"on"};
    i.OffImage = SpriteName{"off"};
    // This state is text and stays empty until a setter runs, so neither "On" nor "Off" can be
    // assumed at the start. OnOffButton below keeps a bool.
    EXPECT_EQ(i.state, "");
    i.SetOnState();
    EXPECT_EQ(i.state, "On");
    EXPECT_EQ(Picture(), "on");
    i.SetOffState();
    EXPECT_EQ(i.state, "Off");
    EXPECT_EQ(Picture(), "off");
    auto& o = button->AddComponent<OnOffButton>();
    o.OnImage = SpriteName{"yes"};
    o.OffImage = SpriteName{"no"};
    o.On();
    EXPECT_TRUE(o.state);
    EXPECT_EQ(Picture(), "yes");
    o.Off();
    EXPECT_FALSE(o.state);
    EXPECT_EQ(Picture(), "no");
}

TEST_F(ToggleWidgetsTest, ObjectGroupsShowOrHideOne) {
    Build();
    auto& change = button->AddComponent<ChangeObjects>();
    change.Objects = group;
    // The last index: the step wraps from 2 to 0, and the other items go off, giving "100".
    change.selectedObject = 2;
    change.ChangeObject();
    EXPECT_EQ(Shown(), "100");

    auto& buttons = button->AddComponent<ToggleButtons>();
    buttons.Buttons = group;
    // Hides the item passed in and shows the rest.
    buttons.Toggle(group[1]);
    EXPECT_EQ(Shown(), "101");
    buttons.Toggle(button);  // not in the group: all of it on, the button off
    EXPECT_EQ(Shown(), "111");
    EXPECT_FALSE(button->activeSelf());
    // The previous call switched the button off; it goes back on before the next widget is added
    // to it.
    button->SetActive(true);

    auto& objects = button->AddComponent<ToggleObjects>();
    objects.Objects = group;
    objects.ToggleOn(group[0]);
    EXPECT_EQ(Shown(), "100");
    // The exact reverse of ToggleOn: the given item goes off and the others come on, including
    // those ToggleOn had just hidden.
    objects.ToggleOff(group[0]);
    EXPECT_EQ(Shown(), "011");
}

TEST_F(ToggleWidgetsTest, IndicatorBlinksInGameTimeAndStopsWithOneCancel) {
    Build();
    // Off while the component is added, so that the pattern starts at a known moment, when the
    // button is switched on below.
    button->SetActive(false);
    auto& blink = button->AddComponent<IndicatorOnOffSprite>();
    Image& image = *button->GetComponent<Image>();
    button->SetActive(true);  // enabling starts the pattern, visible first
    blink.IndicatorOn();      // a second pair of schedules
    Frame();
    EXPECT_TRUE(image.enabled());
    // About 0.57 s in, past the first half second, so the image is in its hidden phase; 0.5 s more
    // brings it back.
    Run(0.55);
    EXPECT_FALSE(image.enabled());
    Run(0.5);
    EXPECT_TRUE(image.enabled());

    rt.SetTimeScale(0);
    Run(2);
    EXPECT_TRUE(image.enabled());  // time stands still
    rt.SetTimeScale(1);

    blink.IndicatorOff();
    Frame();
    // The count covers the whole runtime, so zero proves that one IndicatorOff removed both pairs
    // of schedules.
    EXPECT_EQ(rt.scheduledCallCount(), 0u);
    // The test doesn't fix which phase the cancel leaves behind, just that it no longer changes.
    const bool left = image.enabled();
    Run(2);
    EXPECT_EQ(image.enabled(), left);

    blink.IndicatorOn();
    button->SetActive(false);  // a disable cancels too
    Frame();
    EXPECT_EQ(rt.scheduledCallCount(), 0u);
}

TEST_F(ToggleWidgetsTest, SelfHideAndSelfDestroyActOnceAfterTheirDelay) {
    SceneObject* hide = nullptr;
    Ref<SceneObject> gone;
    Load([&](Scene& s) {
        hide = &s.CreateObject("Hide");
        // Even a zero delay is given two frames before the check below.
        hide->AddComponent<SelfHide>().time = 0;
        SceneObject& d = s.CreateObject("Destroy");
        d.AddComponent<SelfDestroy>().time = 0.5f;
        gone = d;
    });
    Frame();
    Frame();
    EXPECT_FALSE(hide->activeSelf());
    // Switching the object back on must not start the timer again; the full second that follows
    // would reveal a second hide.
    hide->SetActive(true);
    Run(1);
    EXPECT_TRUE(hide->activeSelf()) << "hidden a second time";
    // The reference turns false once its object is destroyed, which the 0.5 s delay brings about
    // within the run above.
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace parkade
