// Each driver command once against a loaded scene, with the errors that matter for each.
#include "driver_fixture.h"
#include "../data/file_size_limit.h"
#include "engine/core/runtime.h"
#include "engine/physics/rigid_body.h"
#include "packages/vehicle/car_controller.h"

namespace parkade::test {
namespace {

using Commands = DriverFixture;

// Asked before any frame has run, so the counter is still 0. The fixed step of 0.02 s is separate
// from the 1/60 s by which each driver frame advances time.
TEST_F(Commands, StateSaysSceneFrameAndClock) {
    Json s = Ok(R"({"cmd":"state"})");
    EXPECT_EQ(s["scene"], "Driver Test");
    EXPECT_EQ(s["frame"], 0);
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["fixedDeltaTime"], 0.02);
    EXPECT_EQ(s["quit"], false);
}

TEST_F(Commands, FramesAndSecondsAdvanceTheFixedClock) {
    Json r = Ok(R"({"cmd":"frames","n":6})");
    EXPECT_EQ(r["frame"], 6);
    EXPECT_NEAR(r["time"].get<double>(), 0.1, 1e-6);
    // Half a second at 1/60 s a frame is thirty frames, not thirty-one.
    r = Ok(R"({"cmd":"seconds","s":0.5})");
    // The 6 frames above and the 30 of this half second make 36, and 36 / 60 is 0.6 s.
    EXPECT_EQ(r["frame"], 36);
    EXPECT_NEAR(r["time"].get<double>(), 0.6, 1e-6);
    // Zero frames is a valid request that moves nothing; a negative or fractional count is
    // refused.
    EXPECT_EQ(Ok(R"({"cmd":"frames","n":0})")["frame"], 36);
    EXPECT_NE(Fails(R"({"cmd":"frames","n":-1})").find("\"n\" must be a whole number"),
              std::string::npos);
    EXPECT_NE(Fails(R"({"cmd":"frames","n":2.5})").find("whole number"), std::string::npos);
    EXPECT_NE(Fails(R"({"cmd":"seconds","s":"1"})").find("\"s\" must be a number"),
              std::string::npos);
}

TEST_F(Commands, LoadSwitchesAtTheEndOfTheFrameItWasAskedIn) {
    Json r = Ok(R"({"cmd":"load","scene":"Driver Second"})");
    EXPECT_EQ(r["scene"], "Driver Second");
    // The command runs the one frame it needs for the switch, so a fresh run answers with frame 1
    // and the new scene already active.
    EXPECT_EQ(r["frame"], 1);
    EXPECT_EQ(rt().activeSceneName(), "Driver Second");
    EXPECT_EQ(Fails(R"({"cmd":"load","scene":"Nowhere"})"), "no scene named \"Nowhere\"");
    // A failed load must leave the scene that was open, here the second one.
    EXPECT_EQ(rt().activeSceneName(), "Driver Second");
}

TEST_F(Commands, LoadOfABrokenSceneSaysWhyAndKeepsTheCurrentOne) {
    SceneFileOptions options;
    // The reader ignores the path and returns a fixed scene whose component type is unknown, so
    // the failure needs no file on disk.
    options.read = [](const std::string&) -> std::optional<std::string> {
        return R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
    };
    rt().scenes().Add("Broken", SceneFileSource({"broken.json"}, options));
    std::string error = Fails(R"({"cmd":"load","scene":"Broken"})");
    EXPECT_NE(error.find("Scene \"Broken\" failed to load"), std::string::npos) << error;
    // The reply must carry the cause, the unknown type, as well as the name of the scene.
    EXPECT_NE(error.find("NoSuchThing"), std::string::npos) << error;
    EXPECT_EQ(rt().activeSceneName(), "Driver Test");
}

TEST_F(Commands, UntilWaitsForAFieldOrAnActiveFlag) {
    // A scheduled change the driver can only see by stepping.
    probe().Schedule(0.25, [this] { probe().count = 7; });
    Json r = Ok(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"count",
                    "equals":7,"timeout":2})");
    // The change is seen at a frame boundary, so the wait may overrun 0.25 s by up to one frame of
    // 1/60 s.
    EXPECT_NEAR(r["time"].get<double>(), 0.25, 1.0 / 60 + 1e-6);
    // Already true: no frame runs.
    EXPECT_EQ(Ok(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"count",
                     "equals":7})")["frame"], r["frame"]);
    // Send is used here because the test reads the whole reply: a timeout also reports the last
    // value seen, which shows how far the game had got.
    Json t = Send(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"count",
                      "equals":8,"timeout":0.1})");
    EXPECT_EQ(t["ok"], false);
    EXPECT_EQ(t["error"], "timeout");
    EXPECT_EQ(t["last"], 7);

    probe().Schedule(0.1, [this] { rt().activeScene()->FindPath("Canvas/Hidden")->SetActive(true); });
    Ok(R"({"cmd":"until","path":"Canvas/Hidden","active":true,"timeout":1})");
    // Nothing switches the object off again, so waiting for false must run out of time.
    EXPECT_EQ(Send(R"({"cmd":"until","path":"Canvas/Hidden","active":false,"timeout":0.05})")
                  ["error"], "timeout");
    // An object that does not exist yet is waited for, not an error.
    EXPECT_EQ(Send(R"({"cmd":"until","path":"Later","active":true,"timeout":0.05})")["last"],
              "no object");
    EXPECT_NE(Fails(R"({"cmd":"until","path":"Probe","component":"Nope","field":"x","equals":1})")
                  .find("unknown component"), std::string::npos);
    EXPECT_NE(Fails(R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"nope",
                        "equals":1})").find("has no field \"nope\""), std::string::npos);
    EXPECT_NE(Fails(R"({"cmd":"until","path":"Probe","active":true,"field":"count"})")
                  .find("until takes"), std::string::npos);
}

TEST_F(Commands, KeyTapIsDownOnTheNextFrameAndUpOnTheOneAfter) {
    Ok(R"({"cmd":"frames","n":2})");
    Json r = Ok(R"({"cmd":"key","key":"return","action":"tap"})");
    // The tap runs two frames itself, one for the press and one for the release: from frame 2 it
    // ends at 4, with the key down seen in 3 and up in 4.
    EXPECT_EQ(r["frame"], 4);
    EXPECT_EQ(probe().returnDown, std::vector<uint64_t>{3});
    EXPECT_EQ(probe().returnUp, std::vector<uint64_t>{4});
    // Held keys stay down across frames until released.
    Ok(R"({"cmd":"key","key":"return","action":"down"})");
    Ok(R"({"cmd":"frames","n":3})");
    Ok(R"({"cmd":"key","key":"return","action":"up"})");
    Ok(R"({"cmd":"frames","n":1})");
    // Down and up alone run no frame; they wait for the next one. The press after frame 4 is seen
    // once in frame 5, not again in 6 and 7 while held, and the release is seen in frame 8.
    EXPECT_EQ(probe().returnDown, (std::vector<uint64_t>{3, 5}));
    EXPECT_EQ(probe().returnUp, (std::vector<uint64_t>{4, 8}));
    EXPECT_EQ(Fails(R"({"cmd":"key","key":"hyper","action":"tap"})"), "unknown key \"hyper\"");
    EXPECT_NE(Fails(R"({"cmd":"key","key":"w","action":"press"})").find("\"action\" must be"),
              std::string::npos);
}

TEST_F(Commands, KeysDriveTheRealCar) {
    Ok(R"({"cmd":"seconds","s":0.5})");  // settle on the wheels
    Ok(R"({"cmd":"key","key":"w","action":"down"})");
    Ok(R"({"cmd":"seconds","s":2})");
    // Index 2 is z, the axis along which this car drives off.
    EXPECT_GT(Ok(R"({"cmd":"object","path":"Car"})")["position"][2].get<double>(), 1.0);
}

TEST_F(Commands, ClickPressesThroughTheRouterOnlyWhatIsReallyThere) {
    Json r = Ok(R"({"cmd":"click","path":"Canvas/Play"})");
    EXPECT_EQ(probe().count, 1);
    // A click takes two frames, one for the press and one for the release.
    EXPECT_EQ(r["frame"], 2);
    // A child of the hit object counts as the object: the label under the button's image is not
    // hit itself (labels take no hits), but the button is.
    EXPECT_NE(Fails(R"({"cmd":"click","path":"Canvas/Play/Label"})").find("covers"),
              std::string::npos);
    struct Case {
        const char* path;
        const char* error;
    };
    // Each row is a different reason for refusing a click, and the message must name it so that a
    // script can tell a covered button from a locked, hidden or missing one.
    const Case cases[] = {
        {"Canvas/Covered", "\"Canvas/Cover\" covers \"Canvas/Covered\""},
        {"Canvas/Locked", "\"Canvas/Locked\" is not interactable"},
        {"Canvas/Hidden", "\"Canvas/Hidden\" is switched off"},
        {"Canvas/Offscreen", "off the screen"},
        {"Probe", "\"Probe\" has no RectTransform"},
        {"Canvas/Nope", "no object at \"Canvas/Nope\""},
    };
    for (const Case& c : cases) {
        std::string error = Fails(Json{{"cmd", "click"}, {"path", c.path}}.dump());
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_EQ(probe().count, 1);  // nothing that failed pressed anything
}

TEST_F(Commands, PointerEventsReachTheRouterAtTheNextFrame) {
    // This click serves to learn where the button is on the screen. It also presses it once, so
    // the count is 1 before the hand-made press below.
    Json play = Ok(R"({"cmd":"click","path":"Canvas/Play"})");
    const double x = play["position"][0], y = play["position"][1];
    Ok(Json{{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}, {"id", 3}}.dump());
    Ok(R"({"cmd":"frames","n":1})");
    Ok(Json{{"cmd", "pointer"}, {"action", "move"}, {"x", x + 2}, {"y", y}, {"id", 3}}.dump());
    // Move and up are both queued before the next frame and carry the id of the press. A drift of
    // two units between down and up still counts as a click, which brings the count to 2.
    Ok(Json{{"cmd", "pointer"}, {"action", "up"}, {"x", x + 2}, {"y", y}, {"id", 3}}.dump());
    Ok(R"({"cmd":"frames","n":2})");
    EXPECT_EQ(probe().count, 2);
    EXPECT_NE(Fails(R"({"cmd":"pointer","action":"down","x":1,"y":1,"id":-1})").find("\"id\""),
              std::string::npos);
    EXPECT_NE(Fails(R"({"cmd":"pointer","action":"tap","x":1,"y":1})").find("\"action\""),
              std::string::npos);
}

TEST_F(Commands, FindListsPathsByComponentNameOrTagInactiveIncluded) {
    EXPECT_EQ(Ok(R"({"cmd":"find","component":"Button"})")["paths"],
              Json::array({"Canvas/Play", "Canvas/Locked", "Canvas/Covered", "Canvas/Offscreen",
                           "Canvas/Hidden"}));
    // Derived classes match their base.
    EXPECT_EQ(Ok(R"({"cmd":"find","component":"DriverProbe"})")["paths"],
              Json::array({"Probe", "Fast Probe"}));
    EXPECT_EQ(Ok(R"({"cmd":"find","name":"Label"})")["paths"], Json::array({"Canvas/Play/Label"}));
    EXPECT_EQ(Ok(R"({"cmd":"find","tag":"Player"})")["paths"], Json::array({"Car"}));
    // No match is a good answer with an empty list, while a component type that does not exist is
    // an error, so a misspelt type cannot pass for an empty scene.
    EXPECT_EQ(Ok(R"({"cmd":"find","tag":"Nobody"})")["paths"], Json::array());
    EXPECT_NE(Fails(R"({"cmd":"find","name":"A","tag":"B"})").find("one of"), std::string::npos);
    EXPECT_EQ(Fails(R"({"cmd":"find","component":"Gizmo"})"), "unknown component \"Gizmo\"");
}

TEST_F(Commands, ObjectDescribesAnObjectAndItsLabel) {
    Json o = Ok(R"({"cmd":"object","path":"Canvas/Play"})");
    EXPECT_EQ(o["activeSelf"], true);
    EXPECT_EQ(o["activeInHierarchy"], true);
    EXPECT_EQ(o["tag"], "Untagged");
    EXPECT_EQ(o["components"], Json::array({"RectTransform", "Image", "Button"}));
    EXPECT_EQ(o["children"], Json::array({"Label"}));
    EXPECT_EQ(o["text"], "Play");  // the caption of its label child
    Json crate = Ok(R"({"cmd":"object","path":"Crate"})");
    EXPECT_EQ(crate["position"], Json::array({10.0, 0.5, 10.0}));
    EXPECT_EQ(crate["localScale"], Json::array({1.0, 1.0, 1.0}));
    // The text key is left out for an object with no caption, not sent empty.
    EXPECT_FALSE(crate.contains("text"));
    Json hidden = Ok(R"({"cmd":"object","path":"Canvas/Hidden"})");
    EXPECT_EQ(hidden["activeSelf"], false);
    // An empty step in a path matches nothing; doubled slashes are not collapsed.
    EXPECT_EQ(Fails(R"({"cmd":"object","path":"Canvas//Play"})"), "no object at \"Canvas//Play\"");
}

TEST_F(Commands, PathsReachObjectsKeptAcrossLoads) {
    // Keeping the probe takes it out of the scene's lifetime, so after the load its plain path
    // must still find it beside the objects of the new scene.
    rt().KeepAcrossLoads(*rt().activeScene()->FindPath("Probe"));
    Ok(R"({"cmd":"load","scene":"Driver Second"})");
    EXPECT_EQ(Ok(R"({"cmd":"object","path":"Probe"})")["tag"], "Respawn");
    EXPECT_EQ(Ok(R"({"cmd":"object","path":"Marker"})")["tag"], "Finish");
    // The first scene also had a Fast Probe, which was not kept and so went away with that scene.
    EXPECT_EQ(Ok(R"({"cmd":"find","component":"DriverProbe"})")["paths"], Json::array({"Probe"}));
}

TEST_F(Commands, GetAndSetReachReflectedFieldsAndTheEnabledFlag) {
    EXPECT_EQ(Ok(R"({"cmd":"get","path":"Canvas/Title","component":"Text","field":"text"})")
                  ["value"], "Parkade");
    Ok(R"({"cmd":"set","path":"Canvas/Title","component":"Text","field":"text","value":"Go"})");
    EXPECT_EQ(Ok(R"({"cmd":"object","path":"Canvas/Title"})")["text"], "Go");
    // A setter's own rule shows in the reply: the slider-like clamp of a property.
    Json r = Ok(R"({"cmd":"set","path":"Crate","component":"RigidBody","field":"mass","value":80})");
    EXPECT_EQ(r["value"], 80.0);
    // Read from the component itself, so a reply that merely echoed the request would not pass.
    EXPECT_EQ(rt().activeScene()->FindPath("Crate")->GetComponent<RigidBody>()->mass(), 80.0f);
    Ok(R"({"cmd":"set","path":"Canvas/Play","component":"Button","field":"enabled","value":false})");
    // The enabled flag is read and written by the same commands as a component's own fields.
    EXPECT_EQ(Ok(R"({"cmd":"get","path":"Canvas/Play","component":"Button","field":"enabled"})")
                  ["value"], false);
    EXPECT_EQ(Fails(R"({"cmd":"get","path":"Crate","component":"Text","field":"text"})"),
              "\"Crate\" has no Text");
    EXPECT_EQ(Fails(R"({"cmd":"get","path":"Crate","component":"RigidBody","field":"weight"})"),
              "RigidBody has no field \"weight\"");
}

// A reference as get writes it ("Path:Type") serves every command that takes a path, and names
// the component for get, set, call and until when "component" is left out.
TEST_F(Commands, EveryPathTakesTheComponentFormThatGetWrites) {
    StartLevel(1);
    const Json car = Ok(R"({"cmd":"get","path":"Game Manager","component":"GameManager",
                            "field":"carControllerV3"})")["value"];
    // The value read from the field is used unchanged as a path below, so this exact form is what
    // the other commands must accept.
    ASSERT_EQ(car, "Vehicles/Compact:CarController");
    EXPECT_EQ(Ok(Json{{"cmd", "object"}, {"path", car}}.dump())["activeSelf"], true);
    Ok(Json{{"cmd", "teleport"}, {"path", car}, {"position", {0, 0.6, -20}}}.dump());
    // Read back by the plain path to show that both forms reach the same object.
    EXPECT_EQ(Ok(R"({"cmd":"object","path":"Vehicles/Compact"})")["position"][2], -20.0);
    EXPECT_EQ(Ok(R"({"cmd":"get","path":"Game Manager:GameManager","field":"levelNo"})")["value"],
              1);
    Ok(R"({"cmd":"set","path":"Game Manager:GameManager","field":"totalTime","value":40})");
    Ok(R"({"cmd":"until","path":"Game Manager:GameManager","field":"gamePause","equals":false})");
    // The click goes through the button and the window is then waited for, so the Resume call
    // below acts on a game that is really paused.
    Ok(R"({"cmd":"click","path":"HUD/Pause Button:Button"})");
    Ok(R"({"cmd":"until","path":"Pause Window:Canvas","active":true,"timeout":1})");
    Ok(R"({"cmd":"call","path":"Game Manager:GameManager","method":"Resume"})");
    EXPECT_EQ(Ok(R"({"cmd":"get","path":"Game Manager","component":"GameManager",
                     "field":"gamePause"})")["value"], false);
    EXPECT_EQ(Fails(R"({"cmd":"object","path":"Game Manager:Text"})"),
              "\"Game Manager\" has no Text");
    // With neither a type after the path nor a component given there is nothing to look the field
    // up on, and the error shows the form to write.
    EXPECT_EQ(Fails(R"({"cmd":"get","path":"Game Manager","field":"levelNo"})"),
              "\"Game Manager\" names no component (write \"Path:Type\")");
}

TEST_F(Commands, CallRunsAnOperationInsideTheNextFrame) {
    Ok(R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add","args":[5]})");
    EXPECT_EQ(probe().count, 5);
    // Args may be left out for an operation that takes none; Count adds one to the 5 from Add.
    Ok(R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Count"})");
    EXPECT_EQ(probe().count, 6);
    // An operation that loads a scene and then goes on: the switch waits for the frame's end.
    Json r = Ok(R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Reload",
                    "args":["Driver Second"]})");
    EXPECT_EQ(rt().activeSceneName(), "Driver Second");
    // Asking for the state runs no frame, so equal numbers show that the switch was finished
    // within the frames the call itself ran.
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["frame"], r["frame"]);
}

TEST_F(Commands, CallChecksTheOperationAndItsArguments) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The rows go from an unknown operation through a wrong count to wrong types. Argument errors
    // carry the index of the one at fault, counted from 0.
    const Case cases[] = {
        {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Fly"})",
         "DriverProbe has no operation \"Fly\""},
        {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add"})",
         "DriverProbe.Add takes 1 argument(s), not 0"},
        {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add","args":["5"]})",
         "args[0]: expected a whole number"},
        {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Add","args":5})",
         "\"args\" must be an array"},
        {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Configure",
             "args":["x", 1, "yes"]})",
         "args[2]: expected true or false"},
        {R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Aim",
             "args":["Nowhere"]})",
         "args[0]: no object at \"Nowhere\""},
    };
    for (const Case& c : cases) {
        std::string error = Fails(c.line);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << "\n  -> " << error;
    }
    // None of the refused calls to Add may have changed the counter; arguments are checked before
    // the operation runs.
    EXPECT_EQ(probe().count, 0);
    Ok(R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Configure",
           "args":["fast", 3, true]})");
    EXPECT_EQ(probe().label, "fast");
    // The whole number 3 is accepted for a field held as a float.
    EXPECT_EQ(probe().speed, 3.0f);
    EXPECT_TRUE(probe().flag);
}

TEST_F(Commands, TeleportMovesTheBodyAndStopsIt) {
    Ok(R"({"cmd":"seconds","s":0.2})");
    auto* crate = rt().activeScene()->FindPath("Crate")->GetComponent<RigidBody>();
    // Sideways speed that the teleport has to clear. Left alone, 5 m/s would carry the crate about
    // 0.17 m in the two frames below, far past the 0.001 allowed.
    crate->SetVelocity({5, 0, 0});
    Json r = Ok(R"({"cmd":"teleport","path":"Crate","position":[-20,3,5],"rotation":[0,90,0]})");
    EXPECT_EQ(r["position"], Json::array({-20.0, 3.0, 5.0}));
    EXPECT_NEAR(r["rotation"][1].get<double>(), 90, 1e-3);
    Ok(R"({"cmd":"frames","n":2})");
    // Where it was put, falling from rest: not carried on sideways.
    Json o = Ok(R"({"cmd":"object","path":"Crate"})");
    EXPECT_NEAR(o["position"][0].get<double>(), -20, 1e-3);
    // Having fallen a little shows the body is still simulated after the move, not frozen in
    // place.
    EXPECT_LT(o["position"][1].get<double>(), 3.0);
    EXPECT_NEAR(crate->velocity().x, 0, 1e-4);
    EXPECT_NE(Fails(R"({"cmd":"teleport","path":"Crate","position":[1,2]})")
                  .find("three numbers"), std::string::npos);
}

TEST_F(Commands, DriveHoldsInputsOnThePlayersCarUntilChanged) {
    Ok(R"({"cmd":"seconds","s":0.5})");
    EXPECT_EQ(Ok(R"({"cmd":"drive","gas":1,"brake":0,"steer":0})")["car"], "Car");
    auto* car = rt().activeScene()->FindPath("Car")->GetComponent<CarController>();
    // No further drive command is sent during these two seconds; the car gains speed because the
    // inputs stay held.
    Ok(R"({"cmd":"seconds","s":2})");
    EXPECT_GT(car->speed(), 5.0f);
    Ok(R"({"cmd":"drive","gas":0,"brake":1,"steer":0})");
    Ok(R"({"cmd":"seconds","s":3})");
    // The brake must bring it to about a standstill and hold it there, within 1 either way, not
    // drive it backwards.
    EXPECT_NEAR(car->speed(), 0.0f, 1.0f);
    Ok(R"({"cmd":"drive","release":true})");
    EXPECT_FALSE(car->hasOverrideInput());
    EXPECT_NE(Fails(R"({"cmd":"drive","gas":2})").find("\"gas\" must be from 0 to 1"),
              std::string::npos);
    Ok(R"({"cmd":"load","scene":"Driver Second"})");
    // The command looks for the car in the open scene, so after a load to one without a car it
    // fails and holds nothing.
    EXPECT_EQ(Fails(R"({"cmd":"drive","gas":1})"), "there is no player's car in this scene");
}

TEST_F(Commands, PrefsReadAndWriteTheRealStore) {
    Ok(R"({"cmd":"pref","key":"Level","int":3})");
    Ok(R"({"cmd":"pref","key":"Name","string":"Ann"})");
    EXPECT_EQ(Ok(R"({"cmd":"prefs"})")["prefs"],
              Json::parse(R"({"Level":{"int":3},"Name":{"string":"Ann"}})"));
    // Read through the runtime's own store, so the command is shown to write where the game reads.
    EXPECT_EQ(rt().prefs().GetInt("Level"), 3);
    EXPECT_NE(Fails(R"({"cmd":"pref","key":"Level","int":3,"string":"x"})").find("one of"),
              std::string::npos);
    // 4294967296 is 2 to the power 32, one more than 32 bits can hold, so it must be refused and
    // not wrapped to 0.
    EXPECT_NE(Fails(R"({"cmd":"pref","key":"Level","int":4294967296})").find("whole number"),
              std::string::npos);
}

// A write that did not reach the disk is never answered "ok"; it is kept, served, and saved by
// the next write that succeeds.
TEST_F(Commands, APrefThatCannotBeSavedFailsWithTheReasonAndIsSavedLater) {
    std::string error;
    {
        // The limit on file size lasts for this block only; once it ends, the write of Gold below
        // can succeed.
        test::FileSizeLimit full(1);
        error = Fails(R"({"cmd":"pref","key":"Cash","int":500})");
    }
    EXPECT_EQ(error, "stored for this run but not saved: the disk is full");
    // The value is served from memory although the save failed, so the game goes on with it in
    // this run.
    EXPECT_EQ(rt().prefs().GetInt("Cash"), 500);
    // The player sees one line about it, over whatever scene is open, until a write succeeds.
    const SceneObject* notice = rt().persistentScene().FindRoot("Save Notice")->child(0);
    Ok(R"({"cmd":"frames","n":1})");
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(notice->GetComponent<Text>()->text(), "Progress cannot be saved: the disk is full");
    // Saving this key also writes out the Cash value still waiting, and the next frame takes the
    // notice down.
    Ok(R"({"cmd":"pref","key":"Gold","int":2})");
    Ok(R"({"cmd":"frames","n":1})");
    EXPECT_FALSE(notice->activeInHierarchy());
    // A new host starts without the old one's memory, so both values must come from what was
    // saved.
    MakeHost();
    EXPECT_EQ(rt().prefs().GetInt("Cash"), 500);
    EXPECT_EQ(rt().prefs().GetInt("Gold"), 2);
}

TEST_F(Commands, LogAndEventsHandOutWhatCameSinceTheLastAsk) {
    // Takes whatever was logged while starting up, so that the next answer holds just the two
    // lines written here.
    Ok(R"({"cmd":"log"})");
    rt().log().Write("one");
    rt().log().Write("two");
    EXPECT_EQ(Ok(R"({"cmd":"log"})")["lines"], Json::array({"one", "two"}));
    // A second ask with nothing new gives an empty list, not the same lines again.
    EXPECT_EQ(Ok(R"({"cmd":"log"})")["lines"], Json::array());
    rt().analytics().CustomEvent("LevelStart");
    EXPECT_EQ(Ok(R"({"cmd":"events"})")["events"], Json::array({"LevelStart"}));
    EXPECT_EQ(Ok(R"({"cmd":"events"})")["events"], Json::array());
}

TEST_F(Commands, ScreenshotIsRefusedHeadless) {
    EXPECT_NE(Fails(R"({"cmd":"screenshot","file":"shot.png"})").find("need a window"),
              std::string::npos);
}

TEST_F(Commands, QuitEndsTheScriptAndAQuitGameRunsNoFrames) {
    EXPECT_FALSE(driver->finished());
    Ok(R"({"cmd":"quit"})");
    EXPECT_TRUE(driver->finished());

    // A fresh start, since the quit command has finished the driver above. This time the game
    // itself asks to quit: frames are then refused, yet the state can still be read.
    Start("Driver Test");
    rt().RequestQuit();
    EXPECT_EQ(Fails(R"({"cmd":"frames","n":1})"), "the game has quit");
    EXPECT_EQ(Ok(R"({"cmd":"state"})")["quit"], true);
}

TEST_F(Commands, RunAnswersEveryLineInOrderAndSkipsBlankOnes) {
    // The input mixes a line ending in a carriage return, an empty line, one of spaces alone, and
    // a command after quit. The blank ones get no answer, and neither does the state line, because
    // quit ends the reading.
    std::istringstream in("{\"cmd\":\"frames\",\"n\":1}\r\n\n   \n{\"cmd\":\"bogus\"}\n"
                          "{\"cmd\":\"quit\"}\n{\"cmd\":\"state\"}\n");
    std::ostringstream out;
    driver->Run(in, out);
    // An unknown command is answered with an error and the script goes on. The whole output is
    // compared, so the order of keys and the rounding of 1/60 to 0.01666667 are part of what
    // scripts can rely on.
    EXPECT_EQ(out.str(),
              "{\"ok\":true,\"frame\":1,\"time\":0.01666667}\n"
              "{\"ok\":false,\"error\":\"unknown command \\\"bogus\\\"\"}\n"
              "{\"ok\":true}\n");
}

}  // namespace
}  // namespace parkade::test
