// The single-line text field: focus, typing, editing keys, the limit, the end of an edit.
#include "engine/core/input.h"
#include "engine/ui/input_field.h"
#include "tests/ui/ui_fixture.h"

namespace parkade::uitest {
namespace {

using Log = std::vector<std::string>;

class TextInputTest : public UiFixture {
protected:
    Log changed, ended;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    const Vec2 fieldAt{960, 540};

    void SetUp() override {
        Load([](Scene& s) {
            SceneObject& canvas = MakeCanvas(s);
            SceneObject& f = Box(canvas, "Name", {0, 0}, {600, 80});
            f.AddComponent<Image>();
            auto& text = FullScreen(f, "Text").AddComponent<Text>();
            auto& hint = FullScreen(f, "Placeholder").AddComponent<Text>();
            hint.SetText("Enter your name");
            auto& in = f.AddComponent<InputField>();
            in.textComponent = &text;
            in.placeholder = &hint;
            in.characterLimit = 5;
            Box(canvas, "Elsewhere", {0, -300}, {200, 100}).AddComponent<Image>();
        });
        field = Find("Canvas/Name").GetComponent<InputField>();
        shown = Find("Canvas/Name/Text").GetComponent<Text>();
        placeholder = Find("Canvas/Name/Placeholder").GetComponent<Text>();
        field->onValueChanged.AddListener([this](std::string s) { changed.push_back(s); });
        field->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
        Frame();
    }
    void Type(std::string_view s) {
        rt.input().QueueText(s);
        Frame();
    }
    void Press(Key k) {
        rt.input().QueueKey(k, true);
        Frame();
        rt.input().QueueKey(k, false);
        Frame();
    }
};

TEST_F(TextInputTest, APressFocusesTheFieldAndTypingFillsItUpToTheLimit) {
    Type("ignored");  // no focus yet
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    Tap(fieldAt);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui->WantsTextInput());
    Type("h\xC3\xA9llo w\xC3\xB6rld");  // "héllo wörld": five characters fit
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(shown->text(), field->text());
    EXPECT_FALSE(placeholder->enabled());
    Type("!");  // full
    EXPECT_EQ(changed, (Log{"h\xC3\xA9llo"}));
}

TEST_F(TextInputTest, EditingKeysMoveTheCaretAndDeleteWholeCharacters) {
    Tap(fieldAt);
    Type("h\xC3\xA9ll");
    Press(Key::Left);
    Press(Key::Left);
    Type("X");  // after the two-byte é
    EXPECT_EQ(field->text(), "h\xC3\xA9Xll");
    Press(Key::Left);
    Press(Key::Backspace);  // removes é, not half of it
    EXPECT_EQ(field->text(), "hXll");
    Press(Key::Home);
    Press(Key::Delete);
    Press(Key::End);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "Xl");
    Type("a\tb\n");  // control characters are not typed into a single line
    EXPECT_EQ(field->text(), "Xlab");
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);  // nothing left to delete: no change reported
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(changed.size(), 10u);
}

TEST_F(TextInputTest, ReturnOrAPressElsewhereEndsTheEdit) {
    Tap(fieldAt);
    Type("Ann");
    Press(Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (Log{"Ann"}));
    Type("x");  // not focused any more
    EXPECT_EQ(field->text(), "Ann");

    Tap(fieldAt);
    Tap(CenterOf("Canvas/Elsewhere"));
    EXPECT_FALSE(ui->WantsTextInput());
    EXPECT_EQ(ended, (Log{"Ann", "Ann"}));
    // Switching the field off mid-edit drops the focus without a call.
    Tap(fieldAt);
    Find("Canvas/Name").SetActive(false);
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_FALSE(ui->WantsTextInput());
    Find("Canvas/Name").SetActive(true);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(TextInputTest, ScriptsSetTheTextCutToTheLimit) {
    field->SetText("Bartholomew");
    EXPECT_EQ(field->text(), "Barth");
    EXPECT_EQ(shown->text(), "Barth");
    field->SetText("Barth");  // unchanged: nobody told
    EXPECT_EQ(changed, (Log{"Barth"}));
}

TEST_F(TextInputTest, TheFocusedFieldDrawsABlinkingCaretAfterItsText) {
    Tap(fieldAt);
    Type("ab");
    const auto& items = ui->drawList();
    auto textAt = std::find_if(items.begin(), items.end(), [](const UiItem& i) {
        return std::holds_alternative<UiText>(i) && std::get<UiText>(i).text == "ab";
    });
    ASSERT_NE(textAt, items.end());
    ASSERT_NE(textAt + 1, items.end());
    const auto* caret = std::get_if<UiQuad>(&*(textAt + 1));
    ASSERT_TRUE(caret);
    // Left-aligned: the caret sits right of "ab", inside the field.
    EXPECT_GT(caret->rect.x, std::get<UiText>(*textAt).rect.x + 10);
    EXPECT_LT(caret->rect.x, 960);
    for (int i = 0; i < 30; ++i) Frame();  // half a second later it is hidden
    size_t quads = std::count_if(items.begin(), items.end(),
                                 [](const UiItem& i) { return std::holds_alternative<UiQuad>(i); });
    EXPECT_EQ(quads, 2u);  // the field's and Elsewhere's images only
}

}  // namespace
}  // namespace parkade::uitest
