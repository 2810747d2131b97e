// Bad input never stops the driver: a few seconds of generated lines (random bytes, valid lines
// cut short or with bytes changed, every argument given values of the wrong type or size, deep
// nesting) go through the command handler against the real runtime. Every line must get one
// line of JSON back with "ok", errors must carry their message, and the game must still answer
// afterwards. Run under the sanitizers, this is also the memory-safety check of the handler.
#include <chrono>
#include <random>

#include "driver_fixture.h"

namespace parkade::test {
namespace {

// One valid line per command, against the driver's test scene.
const char* const kValidLines[] = {
    R"({"cmd":"load","scene":"Driver Test"})",
    R"({"cmd":"load","scene":"Driver Second"})",
    R"({"cmd":"frames","n":3})",
    R"({"cmd":"seconds","s":0.05})",
    R"({"cmd":"until","path":"Probe","component":"DriverProbe","field":"count","equals":0,"timeout":0.05})",
    R"({"cmd":"until","path":"Canvas/Hidden","active":true,"timeout":0.05})",
    R"({"cmd":"key","key":"w","action":"tap"})",
    R"({"cmd":"key","key":"return","action":"down"})",
    R"({"cmd":"click","path":"Canvas/Play"})",
    R"({"cmd":"pointer","action":"down","x":100,"y":200,"id":1})",
    R"({"cmd":"find","component":"Button"})",
    R"({"cmd":"find","name":"Label"})",
    R"({"cmd":"find","tag":"Player"})",
    R"({"cmd":"object","path":"Canvas/Play"})",
    R"({"cmd":"get","path":"Probe","component":"DriverProbe","field":"stats"})",
    R"({"cmd":"set","path":"Probe","component":"DriverProbe","field":"numbers","value":[1,2]})",
    R"({"cmd":"set","path":"Probe","component":"DriverProbe","field":"caption","value":"Canvas/Title:Text"})",
    R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Configure","args":["a",1,true]})",
    R"({"cmd":"call","path":"Probe","component":"DriverProbe","method":"Aim","args":["Crate"]})",
    R"({"cmd":"teleport","path":"Crate","position":[1,2,3],"rotation":[0,90,0]})",
    R"({"cmd":"drive","gas":1,"brake":0,"steer":0.5})",
    R"({"cmd":"prefs"})",
    R"({"cmd":"pref","key":"Level","int":2})",
    R"({"cmd":"pref","key":"Name","string":"x"})",
    R"({"cmd":"log"})",
    R"({"cmd":"events"})",
    R"({"cmd":"state"})",
    R"({"cmd":"screenshot","file":"x.png"})",
    R"({"cmd":"quit"})",
};

Json Nested(int depth) {
    Json j = 1;
    for (int i = 0; i < depth; ++i) j = Json::array({std::move(j)});
    return j;
}

// Values of every type and of awkward sizes, for any argument.
std::vector<Json> OddValues() {
    return {
        nullptr, true, false, 0, -1, 1, 1.5, -0.0, 1e308, -1e308, 1e-320,
        std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min(),
        std::numeric_limits<uint64_t>::max(), 4294967296.0, "", "x", std::string(5000, 'y'),
        "Canvas/Play", "Probe:DriverProbe[1]", "Probe:DriverProbe[99999999999999999999]", "/",
        "//", ":", ":[", "[0]", "Canvas/Title:Text[", "\xc3\xa9\n\t\"", Json::array(),
        Json::array({1, 2, 3}), Json::array({1, "a", nullptr}), Json::object(),
        Json{{"laps", 1}}, Nested(60),
    };
}

class LineMaker {
public:
    explicit LineMaker(uint64_t seed) : rng_(seed), odd_(OddValues()) {
        for (const char* l : kValidLines) valid_.push_back(Json::parse(l));
    }

    std::string Next() {
        switch (Pick(7)) {
            case 0: return RandomBytes();
            case 1: return Truncated();
            case 2: return Mutated();
            case 3: return WrongValue();
            case 4: return RandomArguments();
            case 5: return Json(Nested(static_cast<int>(Pick(200)))).dump();
            default: return ValidLine().dump();
        }
    }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    const Json& ValidLine() { return valid_[Pick(valid_.size())]; }

    std::string RandomBytes() {
        std::string s(Pick(200), '\0');
        for (char& c : s) c = static_cast<char>(Pick(256));
        return s;
    }
    std::string Truncated() {
        std::string s = ValidLine().dump();
        return s.substr(0, Pick(s.size()));
    }
    std::string Mutated() {
        std::string s = ValidLine().dump();
        for (size_t n = 1 + Pick(4); n > 0; --n) s[Pick(s.size())] = static_cast<char>(Pick(256));
        return s;
    }
    // A valid line with one of its arguments (or "cmd") replaced.
    std::string WrongValue() {
        Json j = ValidLine();
        auto it = j.begin();
        std::advance(it, static_cast<long>(Pick(j.size())));
        *it = odd_[Pick(odd_.size())];
        return j.dump();
    }
    // A real command with a random choice of its arguments and of other keys.
    std::string RandomArguments() {
        Json j = Json::object();
        j["cmd"] = ValidLine()["cmd"];
        const Json& other = ValidLine();
        for (const auto& [k, v] : other.items())
            if (k != "cmd" && Pick(2)) j[k] = Pick(3) ? odd_[Pick(odd_.size())] : v;
        return j.dump();
    }

    std::mt19937_64 rng_;
    std::vector<Json> odd_;
    std::vector<Json> valid_;
};

using DriverFuzz = DriverFixture;

TEST_F(DriverFuzz, AnyLineGetsOneJsonReplyAndTheGameGoesOn) {
    // Small caps so that a stray large count costs little.
    DriverConfig config;
    config.maxFramesPerCommand = 120;
    config.maxSecondsPerCommand = 1;
    Start("Driver Test", config);

    LineMaker lines(20261223);
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    size_t count = 0, ok = 0;
    while (std::chrono::steady_clock::now() < stop) {
        const std::string line = lines.Next();
        const std::string reply = driver->Handle(line);
        ++count;
        ASSERT_EQ(reply.find('\n'), std::string::npos) << line;
        Json j = Json::parse(reply, nullptr, false);
        ASSERT_TRUE(j.is_object()) << line << "\n  -> " << reply;
        ASSERT_TRUE(j.contains("ok") && j["ok"].is_boolean()) << reply;
        if (j["ok"]) {
            ++ok;
        } else {
            ASSERT_TRUE(j["error"].is_string()) << reply;
            EXPECT_FALSE(j["error"].get<std::string>().starts_with("internal error"))
                << line << "\n  -> " << reply;
        }
    }
    EXPECT_GT(count, 1000u);
    EXPECT_GT(ok, 0u);
    // Still answering, and still running frames.
    Json state = Ok(R"({"cmd":"frames","n":1})");
    EXPECT_TRUE(state.contains("frame"));
    RecordProperty("lines", static_cast<int>(count));
}

}  // namespace
}  // namespace parkade::test
