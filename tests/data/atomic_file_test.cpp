/*
 * Checks that writing a file either replaces the whole target or leaves it as it was, with no
 * temporary file beside it in both cases. Each test writes with WriteFileAtomically in a TempDir
 * of its own, reads back with ReadWholeFile and, where leftovers matter, lists the folder. Failed
 * writes are also judged by phrases in the error string, so rewording those messages breaks tests
 * here.
 */
#include "engine/data/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/data/temp_dir.h"

namespace parkade {
namespace {

using test::ListFolder;
using test::TempDir;

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const auto file = dir / "vehiclesInfo.dat";
    // Longer than the second content, so bytes left over from it would show up after "new".
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("old content that is longer")));
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view("new"), &error)) << error;

    EXPECT_EQ(ReadWholeFile(file), "new");
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"vehiclesInfo.dat"});
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, KeepsEveryByteOfBinaryAndLargeContent) {
    TempDir dir;
    const auto file = dir / "blob";
    std::string data(100'000, '\0');
    // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once, zero and
    // newline included.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 % 256);
    ASSERT_TRUE(WriteFileAtomically(file, std::as_bytes(std::span(data.data(), data.size()))));
    EXPECT_EQ(ReadWholeFile(file), data);

    // An empty file must read back as "", which is distinct from the nullopt of a failed read.
    ASSERT_TRUE(WriteFileAtomically(file, std::string_view()));
    EXPECT_EQ(ReadWholeFile(file), "");
}

TEST(AtomicFile, FailsCleanlyWhenTheFolderIsMissing) {
    TempDir dir;
    const auto file = dir / "missing" / "file";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(file, std::string_view("x"), &error));
    EXPECT_NE(error.find((dir / "missing").string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(AtomicFile, FailedReplaceKeepsTheTargetAndRemovesTheTemporaryFile) {
    TempDir dir;
    // Renaming a file over a folder that has something in it always fails, even for root.
    const auto target = dir / "target";
    std::filesystem::create_directory(target);
    ASSERT_TRUE(WriteFileAtomically(target / "inside", std::string_view("kept")));

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, std::string_view("x"), &error));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    // Just the top level is listed, so the file inside the folder is checked separately below.
    EXPECT_EQ(ListFolder(dir.path()), std::vector<std::string>{"target"});
    EXPECT_EQ(ReadWholeFile(target / "inside"), "kept");
}

TEST(AtomicFile, ReadingAMissingFileGivesNothing) {
    TempDir dir;
    EXPECT_EQ(ReadWholeFile(dir / "nothing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);  // a folder cannot be read as a file
}

}  // namespace
}  // namespace parkade
