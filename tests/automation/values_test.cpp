// Field values through set and get: every kind of field, written the ways a script may write
// it, and refused with a message that says what was wanted.
#include "driver_fixture.h"

namespace parkade::test {
namespace {

using Values = DriverFixture;

// Builds one "set" command for a field of the Probe object's DriverProbe. The value is passed as
// Json, not text, so its type survives into the line: the number 7 stays 7, while the string "7"
// keeps its quotes and counts as a different input.
std::string SetLine(const char* field, const Json& value) {
    return Json{{"cmd", "set"}, {"path", "Probe"}, {"component", "DriverProbe"}, {"field", field},
                {"value", value}}
        .dump();
}

// The rows run in order on one probe, so each overwrites what an earlier row left in the same
// field. Where a field has several rows, the last one decides what the object holds after the
// loop.
TEST_F(Values, EveryKindRoundTripsThroughSetAndGet) {
    struct Case {
        const char* field;
        const char* written;
        const char* read;  // what get gives back
    };
    // Written and read forms differ where set accepts more than one spelling. A tint of three
    // numbers gains an alpha of 1, and in "#ff000080" the last pair is alpha: 0x80 is 128, and 128
    // / 255 = 0.5019608. An enumeration may be written by number but reads back as its name, so 0
    // gives "Idle".
    const Case cases[] = {
        {"count", "7", "7"},
        {"count", "-7.0", "-7"},
        {"speed", "0.1", "0.1"},
        {"label", R"("héllo")", R"("héllo")"},
        {"flag", "true", "true"},
        {"offset", "[1, -2.5, 3]", "[1.0, -2.5, 3.0]"},
        {"tint", "[0.5, 0.25, 1]", "[0.5, 0.25, 1.0, 1.0]"},
        {"tint", R"("#ff000080")", "[1.0, 0.0, 0.0, 0.5019608]"},
        {"turn", "[0, 45, 0]", "[0.0, 45.0, 0.0]"},
        {"mode", R"("Busy")", R"("Busy")"},
        {"mode", "0", R"("Idle")"},
        {"target", R"("Crate")", R"("Crate")"},
        {"target", R"("Canvas/Play/Label")", R"("Canvas/Play/Label")"},
        {"target", "null", "null"},
        {"caption", R"("Canvas/Title:Text")", R"("Canvas/Title:Text")"},
        {"caption", R"("Canvas/Play/Label")", R"("Canvas/Play/Label:Text")"},  // its first Text
        {"caption", "null", "null"},
        {"numbers", "[3, 1, 2]", "[3, 1, 2]"},
        {"numbers", "[]", "[]"},
        {"stats", R"({"laps": 2, "best": 61.5})", R"({"laps": 2, "best": 61.5})"},
        {"icon", R"("panel")", R"("panel")"},
        {"icon", "null", "null"},
    };
    for (const Case& c : cases) {
        Json r = Ok(SetLine(c.field, Json::parse(c.written)));
        EXPECT_EQ(r["value"], Json::parse(c.read)) << c.field << " = " << c.written;
        // A separate get shows that the value was really stored; a set that merely echoed its
        // input would pass the check above.
        Json g = Ok(Json{{"cmd", "get"}, {"path", "Probe"}, {"component", "DriverProbe"},
                         {"field", c.field}}.dump());
        EXPECT_EQ(g["value"], Json::parse(c.read)) << c.field << " = " << c.written;
    }
    // Through the real objects, not only the replies.
    EXPECT_EQ(probe().stats.laps, 2);
    // The last "numbers" row writes [] after [3, 1, 2], so an empty vector here means set replaced
    // the list and did not append to it.
    EXPECT_EQ(probe().numbers, (std::vector<int32_t>{}));
}

TEST_F(Values, ValuesThatDoNotFitAreRefusedAndChangeNothing) {
    struct Case {
        const char* field;
        const char* written;
        const char* error;
    };
    // Several rows sit just past a limit: 2147483648 is one more than the largest int32_t, and
    // 1e39 is above the float maximum of about 3.4e38. For nested values the message starts with
    // the place of the fault, so "[1]:" is the second element, counted from zero, and "laps:" a
    // member of the record.
    const Case cases[] = {
        {"count", R"("7")", "expected a whole number in 32-bit range, got 7"},
        {"count", "2147483648", "32-bit range"},
        {"count", "1.5", "32-bit range"},
        {"count", "1e300", "32-bit range"},
        {"speed", "1e39", "a number in float range"},
        {"speed", R"("fast")", "expected a number"},
        {"flag", "1", "expected true or false"},
        {"offset", "[1, 2]", "expected [x, y, z]"},
        {"offset", R"([1, "a", 3])", "expected a number"},
        {"tint", R"("#12345")", "expected a colour"},
        {"tint", R"("#gg0000")", "expected a colour"},
        {"tint", "[1, 1]", "expected a colour"},
        {"mode", R"("Sleeping")", "one of the enumeration's names"},
        {"mode", "7", "one of the enumeration's values"},
        {"target", R"("Nowhere")", "no object at \"Nowhere\""},
        {"target", "5", "expected an object path or null"},
        {"caption", R"("Crate:Text")", "\"Crate\" has no Text"},
        {"caption", R"("Probe:DriverProbe")", "\"Probe:DriverProbe\" is not a Text"},
        {"caption", R"("Canvas/Title:Text[1]")", "has no Text [1]"},
        {"caption", R"("Canvas/Title:Text[x")", "bad component index"},
        {"caption", R"("Canvas/Title:Widget")", "unknown component \"Widget\""},
        {"numbers", R"([1, "x"])", "[1]: expected a whole number"},
        {"numbers", "{}", "expected an array"},
        {"stats", R"({"laps": "x"})", "laps: expected a whole number"},
        {"stats", R"({"speed": 1})", "unknown field \"speed\" of ProbeStats"},
        {"icon", R"("no_such_sprite")", "no sprite named \"no_such_sprite\""},
    };
    for (const Case& c : cases) {
        // The expected text may stand anywhere in the message, so a row pins down only the part
        // that matters.
        std::string error = Fails(SetLine(c.field, Json::parse(c.written)));
        EXPECT_NE(error.find(c.error), std::string::npos)
            << c.field << " = " << c.written << "\n  -> " << error;
    }
    // Checked after all the rows, so a refused value that still got through would show, such as
    // 1.5 cut down to 1.
    EXPECT_EQ(probe().count, 0);
    EXPECT_EQ(probe().mode, ProbeMode::Idle);
    EXPECT_EQ(probe().caption.get(), rt().activeScene()->FindPath("Canvas/Title")->GetComponent<Text>());
}

// A binding reads as a list of target, method and arguments. Even an empty list is refused on set.
TEST_F(Values, BindingsReadAsTargetsAndMethodsButCannotBeSet) {
    Json r = Ok(R"({"cmd":"get","path":"Canvas/Play","component":"Button","field":"onClick"})");
    EXPECT_EQ(r["value"],
              Json::parse(R"([{"target":"Probe:DriverProbe","method":"Count","args":[]}])"));
    EXPECT_NE(Fails(R"({"cmd":"set","path":"Canvas/Play","component":"Button","field":"onClick",
                        "value":[]})").find("bindings cannot be changed"), std::string::npos);
}

// The field holds 0.1 as a float, about 0.1000000015, which is not equal to the double 0.1 in the
// command, so a comparison in double would never match. The timeout of 0 leaves the condition no
// time to become true later.
TEST_F(Values, UntilComparesFloatsAtFloatPrecision) {
    Ok(SetLine("speed", 0.1));
    Ok(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"speed","equals":0.1,
           "timeout":0})");
    // Floats near 3 are about 2.4e-7 apart, so 3.0000001 rounds to exactly 3 and the vectors
    // match.
    Ok(SetLine("offset", Json::array({1, 2, 3})));
    Ok(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"offset",
           "equals":[1.0, 2, 3.0000001],"timeout":0})");
    // An array of the wrong length counts as not equal and ends in a timeout, without matching on
    // the two elements it has.
    EXPECT_EQ(Send(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"offset",
                       "equals":[1, 2],"timeout":0})")["error"], "timeout");
}

}  // namespace
}  // namespace parkade::test
