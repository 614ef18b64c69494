#include <gtest/gtest.h>

#include "scratch.hpp"

namespace k7 {
namespace {

using Names = std::vector<std::string>;

TEST(SaveFolder, ASaveIsReplacedWholeOrNotAtAll) {
    const Scratch scratch;
    const SaveFolder saves(scratch.path + "/new");
    EXPECT_EQ(saves.write("save", "a long first one"), std::nullopt);
    EXPECT_EQ(saves.write("save", "second"), std::nullopt);
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});

    std::filesystem::create_symlink("/dev/full", saves.path() + "/save.tmp");
    EXPECT_EQ(saves.write("save", "third"), "No space left on device");
    EXPECT_EQ(saves.read("save"), "second");
}

TEST(SaveFolder, ABadSaveIsNeverMovedOverAnEarlierOne) {
    const Scratch scratch;
    const SaveFolder saves(scratch.path);
    for (const char* name : {"save.bad", "save.bad2", "save.bad3"}) {
        scratch.write("save", name);
        EXPECT_EQ(saves.moveAside("save"), name);
    }
    EXPECT_EQ(saves.read("save.bad"), "save.bad");
    EXPECT_FALSE(saves.moveAside("save"));
}

TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    const Scratch scratch;
    const std::string file = scratch.write("four", "1234");
    EXPECT_EQ(readFile(file, 4), "1234");
    EXPECT_FALSE(readFile(file, 3));
    EXPECT_FALSE(readFile(scratch.path));
    EXPECT_FALSE(readFile("/dev/zero"));
    EXPECT_EQ(listFolder(file), Names{});
}

}  // namespace
}  // namespace k7
