// A whole window from a scene file: every control laid out by the file, bound calls reached
// through clicks and drags, at a screen size other than the reference.
#include "tests/ui/settings_window.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace parkade::uitest {
namespace {

class SettingsWindowTest : public UiFixture {
protected:
    void SetUp() override {
        AddSettingsScene(rt, catalog);
        SetScreen(1280, 720);
        ASSERT_TRUE(rt.LoadSceneNow("Settings"));
        rec = Find("Recorder").GetComponent<SettingsRecorder>();
        Frame();
    }
    template <class T>
    T& Get(std::string_view path) {
        return *Find(path).GetComponent<T>();
    }
    NameListCatalog catalog;
    SettingsRecorder* rec = nullptr;
};

TEST_F(SettingsWindowTest, TheFileLaysOutEveryControlScaledToTheScreen) {
    // Matched to the height, 720 pixels show the 1080 reference units.
    EXPECT_FLOAT_EQ(Get<Canvas>("Canvas").scaleFactor(), 720.0f / 1080);
    ScreenRect window = Get<RectTransform>("Canvas/Window").screenRect();
    EXPECT_NEAR(window.width, 1100 * 720.0f / 1080, 0.01f);
    EXPECT_NEAR(window.x + window.width / 2, 640, 0.01f);
    EXPECT_TRUE(Get<Toggle>("Canvas/Window/Controls/Steering").isOn());
    EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Window/Volume").value(), 0.5f);
    // The slider's fill was stretched to its value when it came on.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Window/Volume/Fill").anchorMax().x, 0.5f);
    EXPECT_TRUE(Get<Text>("Canvas/Window/Name/Placeholder").enabled());
    EXPECT_NEAR(Get<RectTransform>("Canvas/Wheel").placement().rotation, -30, 1e-3f);
    // Background, window, title, three toggles (box, check, label; only one check shows),
    // slider and fill, gear and handle, field and placeholder, OK and its label, wheel.
    EXPECT_EQ(ui->drawList().size(), 1u + 2 + 3 * 2 + 1 + 2 + 2 + 2 + 2 + 1);
}

TEST_F(SettingsWindowTest, ClicksAndDragsReachTheBoundCalls) {
    Tap(CenterOf("Canvas/Window/Controls/Tilt/Label"));
    EXPECT_TRUE(Get<Toggle>("Canvas/Window/Controls/Tilt").isOn());
    EXPECT_FALSE(Get<Toggle>("Canvas/Window/Controls/Steering").isOn());
    EXPECT_FALSE(Get<Image>("Canvas/Window/Controls/Steering/Check").enabled());

    Tap(CenterOf("Canvas/Window/OK"));  // the OK button also switches the wheel scheme back
    EXPECT_EQ(rec->ok, 1);
    EXPECT_TRUE(Get<Toggle>("Canvas/Window/Controls/Steering").isOn());
    EXPECT_FALSE(Get<Toggle>("Canvas/Window/Controls/Tilt").isOn());

    ScreenRect vol = Get<RectTransform>("Canvas/Window/Volume").screenRect();
    float y = vol.y + vol.height / 2;
    Down({vol.x + vol.width * 0.25f, y});
    MoveTo({vol.x + vol.width * 0.9f, y});
    Up({vol.x + vol.width * 0.9f, y});
    ASSERT_EQ(rec->volumes.size(), 2u);
    EXPECT_NEAR(rec->volumes[0], 0.25f, 1e-4f);
    EXPECT_NEAR(rec->volumes[1], 0.9f, 1e-4f);

    // The gear scrollbar has two steps: a press on its upper half selects reverse, once.
    ScreenRect gear = Get<RectTransform>("Canvas/Window/Gear").screenRect();
    Tap({gear.x + gear.width / 2, gear.y + gear.height * 0.8f});
    Tap({gear.x + gear.width / 2, gear.y + gear.height * 0.9f});
    EXPECT_EQ(rec->gears, (std::vector<float>{1}));

    Tap(CenterOf("Canvas/Window/Name"));
    rt.input().QueueText("Robin");
    Frame();
    EXPECT_EQ(Get<InputField>("Canvas/Window/Name").text(), "Robin");
    EXPECT_EQ(Get<Text>("Canvas/Window/Name/Text").text(), "Robin");

    Tap(CenterOf("Canvas/Wheel"));
    EXPECT_EQ(rec->wheelDowns, 1);
    EXPECT_FALSE(ui->WantsTextInput());  // the press on the wheel ended the edit
}

}  // namespace
}  // namespace parkade::uitest
