// The vehicle catalogue on disk across runs: created on the first run, the stored records
// replacing the scene's whole on later runs, upgrades, and nothing bought ever lost to a
// damaged file, a failed save or a process killed while saving.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/shop/shop_fixture.h"

namespace parkade::test {
namespace {

std::vector<std::string> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (const std::string& name : ListFolder(folder))
        if (name.rfind("vehiclesInfo.dat.corrupt-", 0) == 0) out.push_back(name);
    return out;
}

TEST(VehicleCatalogue, FirstRunCreatesTheFileFromTheSceneRecords) {
    TempDir folder;
    ShopRun run(folder.path());
    auto& lines = run.log->lines;
    auto notFound = std::find(lines.begin(), lines.end(), "File Not Found");
    ASSERT_NE(notFound, lines.end());
    EXPECT_EQ(std::find(notFound, lines.end(), "Data Saved") - notFound, 1);
    EXPECT_EQ(run.Logged("Data Load"), 0);

    const std::vector<VehicleInfo> stored = StoredRecords(folder.path());
    ASSERT_EQ(stored.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(stored[i], run.Vehicle(i).info) << i;
    EXPECT_EQ(stored[1].VehicleName, "Bravo");
    EXPECT_TRUE(stored[1].VehicleLocked);
}

TEST(VehicleCatalogue, ABoughtVehicleIsStillBoughtInTheNextRunAndTheFileReplacesTheSceneWhole) {
    TempDir folder;
    {
        ShopRun first(folder.path());
        first.Vehicle(2).UnlockVehicle();
        first.Vehicle(0).UnlockVehicle();  // already unlocked: saved again all the same
        EXPECT_EQ(first.Logged("Data Saved"), 3);
        EXPECT_FALSE(first.Vehicle(0).info.VehicleLocked);
    }
    // Texts and prices come from the file too, and child i gets record i.
    auto stored = StoredRecords(folder.path());
    stored[1].VehicleName = "Bravo from the file";
    stored[1].Price = 1234;
    WriteRecords(folder.path(), stored);

    ShopRun second(folder.path());
    EXPECT_EQ(second.Logged("Data Load"), 1);
    EXPECT_EQ(second.Logged("File Not Found"), 0);
    EXPECT_FALSE(second.Vehicle(2).info.VehicleLocked);
    EXPECT_EQ(second.Vehicle(2).info.VehicleName, "Charlie");
    EXPECT_EQ(second.Vehicle(1).info.VehicleName, "Bravo from the file");
    EXPECT_EQ(second.Vehicle(1).info.Price, 1234);
    EXPECT_TRUE(second.Vehicle(1).info.VehicleLocked);
    EXPECT_EQ(second.Vehicle(0).info.VehicleName, "Alpha");
}

TEST(VehicleCatalogue, AnUpgradeRaisesEachStatByItsStepUnlessThatPasses100AndIsSaved) {
    TempDir folder;
    ShopRun run(folder.path());
    VehicleData& bravo = run.Vehicle(1);  // 90, 80, 95, 50, 100
    bravo.SetUpgradeValues();
    const VehicleInfo& v = bravo.info;
    EXPECT_EQ((std::vector<float>{v.Bar1, v.Bar2, v.Bar3, v.Bar4, v.Bar5}),
              (std::vector<float>{90, 95, 95, 70, 100}));
    EXPECT_EQ(v.UpgradeNo, 1);
    EXPECT_EQ(v.Price, 1000);
    EXPECT_TRUE(v.VehicleLocked);
    EXPECT_EQ(StoredRecords(folder.path())[1], v);
}

TEST(VehicleCatalogue, AFileOfAnotherLengthFillsOrDropsRecordsByPosition) {
    TempDir folder;
    WriteRecords(folder.path(), {Named("Only one", false)});
    {
        ShopRun fewer(folder.path());
        EXPECT_EQ(fewer.Vehicle(0).info.VehicleName, "Only one");
        EXPECT_EQ(fewer.Vehicle(1).info.VehicleName, "Bravo");  // the scene's record
        EXPECT_EQ(fewer.Vehicle(2).info.VehicleName, "Charlie");
        EXPECT_EQ(fewer.Logged("vehiclesInfo.dat holds 1 records for 3 vehicles"), 1);
        EXPECT_EQ(fewer.Logged("Data Load"), 1);
        // The next save writes the whole catalogue.
        fewer.Vehicle(1).UnlockVehicle();
        EXPECT_EQ(StoredRecords(folder.path()).size(), 3u);
    }
    WriteRecords(folder.path(), {Named("A", false), Named("B", false), Named("C", true),
                                 Named("D", false), Named("E", false)});
    ShopRun more(folder.path());
    EXPECT_EQ(more.Vehicle(0).info.VehicleName, "A");
    EXPECT_EQ(more.Vehicle(2).info.VehicleName, "C");
    EXPECT_TRUE(more.Vehicle(2).info.VehicleLocked);
    EXPECT_EQ(more.Logged("vehiclesInfo.dat holds 5 records for 3 vehicles"), 1);
}

TEST(VehicleCatalogue, AFileThatIsNotACatalogueIsKeptAsideAndTheSceneRecordsAreSaved) {
    for (const char* junk : {"not a catalogue at all", ""}) {
        TempDir folder;
        ASSERT_TRUE(WriteFileAtomically(folder / "vehiclesInfo.dat", junk));
        ShopRun run(folder.path());
        const std::vector<std::string> aside = AsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u) << junk;
        EXPECT_EQ(ReadWholeFile(folder / aside[0]), junk);
        EXPECT_EQ(run.Logged("Data Saved"), 1);
        EXPECT_EQ(run.Logged("Data Load"), 0);
        EXPECT_EQ(std::count_if(run.log->lines.begin(), run.log->lines.end(),
                                [&](const std::string& l) {
                                    return l.find("kept as " + aside[0]) != std::string::npos;
                                }),
                  1);
        EXPECT_EQ(StoredRecords(folder.path())[1].VehicleName, "Bravo");
    }
}

TEST(VehicleCatalogue, AFailedSaveKeepsTheRecordsInMemoryAndTheNextSaveWritesThem) {
    TempDir folder;
    ShopRun run(folder.path());
    // The data folder's place is taken by a file: nothing can be written there.
    const std::filesystem::path moved = folder.path().string() + "-away";
    std::filesystem::rename(folder.path(), moved);
    ASSERT_TRUE(WriteFileAtomically(folder.path(), std::string_view("in the way")));
    run.log->lines.clear();
    run.Vehicle(1).UnlockVehicle();
    EXPECT_FALSE(run.Vehicle(1).info.VehicleLocked);
    ASSERT_EQ(run.log->lines.size(), 1u);
    EXPECT_EQ(run.log->lines[0].rfind("Vehicle records not saved", 0), 0u) << run.log->lines[0];
    run.Frame();  // the game goes on

    std::filesystem::remove(folder.path());
    std::filesystem::rename(moved, folder.path());
    EXPECT_TRUE(StoredRecords(folder.path())[1].VehicleLocked);  // the old catalogue, whole
    run.Vehicle(0).SetUpgradeValues();
    EXPECT_EQ(run.Logged("Data Saved"), 1);
    EXPECT_FALSE(StoredRecords(folder.path())[1].VehicleLocked);
}

// A child process saves the catalogue over and over, each save a different upgrade count, and
// is killed at some point in the middle; the file must always read back as one whole catalogue.
TEST(VehicleCatalogue, AProcessKilledWhileSavingLeavesOneWholeCatalogue) {
    TempDir folder;
    ShopRun run(folder.path());
    const std::filesystem::path file = folder / "vehiclesInfo.dat";
    for (int round = 0; round < 4; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t n = 1;; ++n) {
                run.log->lines.clear();
                for (size_t i = 0; i < 3; ++i) run.Vehicle(i).info.UpgradeNo = n;
                run.Catalogue().Save();
            }
        }
        // Let it get well into its saves, and kill it at a moment that varies with the round.
        std::string last = ReadWholeFile(file).value_or("");
        for (int changes = 0; changes < 5 + 7 * round;) {
            std::string now = ReadWholeFile(file).value_or("");
            if (now != last) ++changes, last = std::move(now);
        }
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::vector<VehicleInfo> stored = StoredRecords(folder.path());
        ASSERT_EQ(stored.size(), 3u) << round;
        EXPECT_GT(stored[0].UpgradeNo, 0) << round;
        for (const VehicleInfo& v : stored) EXPECT_EQ(v.UpgradeNo, stored[0].UpgradeNo) << round;
        EXPECT_EQ(stored[1].VehicleName, "Bravo");
    }
    // The next run clears what the killed saves left.
    ShopRun next(folder.path());
    for (const std::string& name : ListFolder(folder.path()))
        EXPECT_NE(name.rfind(".vehiclesInfo.dat.tmp-", 0), 0u) << name;
}

}  // namespace
}  // namespace parkade::test
