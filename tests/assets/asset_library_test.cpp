// The registry the game fills with its art: recipes offered by kind, built on first use.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/asset_library.h"

namespace parkade {
namespace {

int builds = 0;

MeshData Counted(const char* name) {
    ++builds;
    MeshData m;
    m.name = name;
    return m;
}

constexpr Recipe<MeshData> kFirst[] = {{"a", [] { return Counted("a"); }},
                                       {"b", [] { return Counted("b"); }}};
constexpr Recipe<MeshData> kLater[] = {{"c", [] { return Counted("c"); }}};
constexpr Recipe<MeshData> kClash[] = {{"d", [] { return Counted("d"); }},
                                       {"a", [] { return Counted("a again"); }}};
constexpr Recipe<SoundData> kTwiceInOneList[] = {{"x", [] { return SoundData{}; }},
                                                 {"x", [] { return SoundData{}; }}};
constexpr Recipe<ImageData> kImage[] = {{"a", [] { return ImageData{}; }}};

int pictureBuilds = 0;
constexpr Recipe<ImageData> kPicture[] = {{"pic", [] {
    ++pictureBuilds;
    return ImageData{"pic", 2, 1, std::vector<uint8_t>(8, 200), {1, 2, 3, 4}, false};
}}};
constexpr Recipe<SoundData> kBeep[] = {{"beep", [] {
    return SoundData{"beep", 22050, std::vector<int16_t>(100, 7), true};
}}};

TEST(AssetRegistry, BuildsWhatWasOfferedOnceOnFirstUse) {
    builds = 0;
    AssetLibrary lib;
    EXPECT_EQ(lib.Mesh("a"), nullptr) << "an empty library offers nothing";
    lib.AddMeshes(kFirst);
    EXPECT_TRUE(lib.HasMesh("b"));
    EXPECT_EQ(builds, 0) << "offering builds nothing";
    const MeshData* a = lib.Mesh("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(lib.Mesh("a"), a);
    EXPECT_EQ(builds, 1);

    // More recipes later keep what was built, and the names stay in the order offered.
    lib.AddMeshes(kLater);
    EXPECT_EQ(lib.Mesh("a"), a);
    lib.BuildAll();
    EXPECT_EQ(builds, 3);
    ASSERT_EQ(lib.MeshNames().size(), 3u);
    EXPECT_EQ(lib.MeshNames()[2], "c");

    // Kinds are separate shelves.
    lib.AddTextures(kImage);
    EXPECT_TRUE(lib.HasTexture("a"));
    EXPECT_FALSE(lib.HasSprite("a") || lib.HasSound("a"));
    EXPECT_EQ(lib.Sprite("a"), nullptr);
}

TEST(AssetRegistry, ReleasedPixelsAndSamplesAreBuiltAgainInPlaceOnTheNextAsk) {
    pictureBuilds = 0;
    AssetLibrary lib;
    lib.AddTextures(kPicture);
    lib.AddSprites(kPicture);
    lib.AddSounds(kBeep);
    lib.ReleaseTexturePixels("pic");  // not built yet: nothing to free, nothing built
    lib.ReleaseSoundSamples("nothing by that name");
    EXPECT_EQ(pictureBuilds, 0);

    const ImageData* tex = lib.Texture("pic");
    const ImageData* sprite = lib.Sprite("pic");
    const SoundData* beep = lib.Sound("beep");
    lib.ReleaseTexturePixels("pic");
    lib.ReleaseSpritePixels("pic");
    lib.ReleaseSoundSamples("beep");
    // What a holder of the pointer reads besides the bulk stays.
    EXPECT_TRUE(tex->rgba.empty());
    EXPECT_EQ(tex->rgba.capacity(), 0u) << "the memory itself goes back";
    EXPECT_EQ(tex->width, 2);
    EXPECT_EQ(sprite->border.w, 4);
    EXPECT_TRUE(beep->samples.empty());
    EXPECT_EQ(beep->sampleRate, 22050);

    EXPECT_EQ(lib.Texture("pic"), tex);
    EXPECT_EQ(tex->rgba, std::vector<uint8_t>(8, 200));
    EXPECT_EQ(lib.Sound("beep"), beep);
    EXPECT_EQ(beep->samples.size(), 100u);
    EXPECT_EQ(pictureBuilds, 3);  // texture, sprite, the texture again
    EXPECT_TRUE(sprite->rgba.empty()) << "each kind is released on its own";
}

TEST(AssetRegistry, RefusesANameOfferedTwiceAndKeepsNoneOfThatList) {
    AssetLibrary lib;
    lib.AddMeshes(kFirst);
    EXPECT_THROW(lib.AddMeshes(kClash), std::invalid_argument);
    EXPECT_FALSE(lib.HasMesh("d"));
    EXPECT_EQ(lib.MeshNames().size(), 2u);
    EXPECT_THROW(lib.AddSounds(kTwiceInOneList), std::invalid_argument);
    EXPECT_TRUE(lib.SoundNames().empty());
    // The same name in another kind is no clash.
    EXPECT_NO_THROW(lib.AddSprites(kImage));
}

SoundData Tone(const char* name, size_t length) {
    SoundData d;
    d.name = name;
    d.samples.assign(length, 7);
    return d;
}

constexpr Recipe<SoundData> kAheadSounds[] = {
    {"long", [] { return Tone("long", 1 << 20); }},
    {"short", [] { return Tone("short", 3); }},
    {"broken", []() -> SoundData { throw std::runtime_error("no such note"); }},
    {"last", [] { return Tone("last", 5); }},
};

// Sounds built on workers arrive whole, whichever the main thread asks for first, one a
// worker failed on throws there as it would have built in place, and a library dropped while
// they build waits for them.
TEST(AssetRegistry, SoundsBuiltAheadArriveWholeAndFailuresSurface) {
    for (int round = 0; round < 20; ++round) {
        AssetLibrary lib;
        lib.AddSounds(kAheadSounds);
        const SoundData* early = round % 2 ? lib.Sound("short") : nullptr;
        lib.BuildSoundsAhead();
        const SoundData* last = lib.Sound("last");
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->samples.size(), 5u);
        if (round % 4 == 0) continue;  // dropped while "long" may still be building
        EXPECT_EQ(lib.Sound("long")->samples.size(), size_t{1} << 20);
        EXPECT_THROW(lib.Sound("broken"), std::runtime_error);
        EXPECT_EQ(lib.Sound("short")->name, "short");
        if (early) {
            EXPECT_EQ(lib.Sound("short"), early);
        }
    }
}

}  // namespace
}  // namespace parkade
