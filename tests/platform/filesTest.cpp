#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

    const FileSizeLimit fullDisk(3);
    EXPECT_EQ(saves.write("save", "third"), "File too large");
    EXPECT_EQ(saves.read("save"), "second");
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});
}

TEST(SaveFolder, TwoCopiesSavingAtOnceNeverShowAHalfSave) {
    const Scratch scratch;
    const SaveFolder saves(scratch.path);
    const std::string contents[] = {std::string(30'000, 'a'), std::string(40'000, 'b')};
    ASSERT_EQ(saves.write("save", contents[0]), std::nullopt);
    std::vector<pid_t> copies;
    for (const std::string& content : contents) {
        if (const pid_t copy = ::fork(); copy != 0) {
            copies.push_back(copy);
            continue;
        }
        for (int i = 0; i < 300; ++i) (void)saves.write("save", content);
        ::_exit(0);
    }

    int reads = 0, torn = 0;
    for (std::size_t running = copies.size(); running > 0;) {
        const auto read = saves.read("save");
        ++reads;
        if (read != contents[0] && read != contents[1]) ++torn;
        for (pid_t& copy : copies) {
            if (copy > 0 && ::waitpid(copy, nullptr, WNOHANG) == copy) copy = 0, --running;
        }
    }
    EXPECT_EQ(torn, 0) << "in " << reads << " reads";
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});
}

TEST(SaveFolder, ASaveThatIsALinkStaysOneAndItsTargetIsWritten) {
    namespace fs = std::filesystem;
    const Scratch scratch;
    fs::create_directory(scratch.path + "/synced");
    scratch.write("synced/save", "old");
    fs::create_symlink("synced/save", scratch.path + "/middle");
    fs::create_symlink("middle", scratch.path + "/save");
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(scratch.path + "/synced/save", shared);
    const SaveFolder saves(scratch.path);

    EXPECT_EQ(saves.write("save", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(scratch.path + "/save"));
    EXPECT_EQ(fs::status(scratch.path + "/synced/save").permissions(), shared);
    EXPECT_EQ(readFile(scratch.path + "/synced/save"), "new");
    EXPECT_EQ(listFolder(scratch.path + "/synced"), Names{"save"});

    // A save that cannot be read is kept aside beside the target, and the next one goes through the link again.
    EXPECT_EQ(saves.moveAside("save"), scratch.path + "/synced/save.bad");
    EXPECT_FALSE(saves.exists("save"));
    EXPECT_EQ(saves.write("save", "fresh"), std::nullopt);
    EXPECT_EQ(saves.read("save"), "fresh");
    EXPECT_TRUE(fs::is_symlink(scratch.path + "/save"));
    EXPECT_EQ(listFolder(scratch.path + "/synced"), (Names{"save", "save.bad"}));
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

TEST(FolderLock, OneCopyOfTheGameAtATimeUntilItEndsHoweverItEnds) {
    const Scratch scratch;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        FolderLock lock;
        const char taken = lock.take(scratch.path);
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_TRUE(taken);

    FolderLock second;
    EXPECT_FALSE(second.take(scratch.path));
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_TRUE(second.take(scratch.path));
    EXPECT_FALSE(FolderLock().take(scratch.path));
    EXPECT_TRUE(FolderLock().take(scratch.path + "/not there"));
    ::close(ready[0]);
    ::close(ready[1]);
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
