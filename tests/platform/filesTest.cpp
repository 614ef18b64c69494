#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/detail/paths.hpp"
#include "scratch.hpp"

namespace k7 {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

TEST(SaveFolder, ASaveIsReplacedWholeOrNotAtAll) {
    const Scratch scratch;
    const SaveFolder saves(scratch.path + "/new");
    EXPECT_EQ(saves.write("save", "a long first one"), std::nullopt);
    EXPECT_EQ(saves.write("save", "second"), std::nullopt);
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});

#ifdef _WIN32
    // As an antivirus or a backup tool holds it, letting no one else in.
    const HANDLE held = CreateFileW(toPath(saves.path() + "/save").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(saves.write("save", "third"), "the file is held open by another program");
    CloseHandle(held);
#else
    fs::create_symlink("/dev/full", saves.path() + "/save.tmp");
    EXPECT_EQ(saves.write("save", "third"), "No space left on device");
#endif
    EXPECT_EQ(saves.read("save"), "second");
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});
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

TEST(SaveFolder, AFolderNamedInAnyScriptWorks) {
    const Scratch scratch;
    for (const std::string name : {"J\u00FCrgen", "\u041E\u043B\u0435\u043D\u0430", "\u5C0F\u660E"}) {
        const SaveFolder saves(scratch.path + "/" + name + "/kavrel7");
        EXPECT_EQ(saves.write("save", name), std::nullopt) << name;
        EXPECT_EQ(saves.read("save"), name);
        EXPECT_TRUE(fs::is_regular_file(toPath(saves.path()) / "save"));
        EXPECT_EQ(listFolder(scratch.path + "/" + name), Names{"kavrel7"});
        EXPECT_EQ(resolveInside(scratch.path + "/" + name, "kavrel7/save"), saves.path() + "/save");
    }
}

TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    const Scratch scratch;
    const std::string file = scratch.write("four", "1234");
    EXPECT_EQ(readFile(file, 4), "1234");
    EXPECT_FALSE(readFile(file, 3));
    EXPECT_FALSE(readFile(scratch.path));
#ifdef _WIN32
    EXPECT_FALSE(readFile("NUL"));
#else
    EXPECT_FALSE(readFile("/dev/zero"));
#endif
    EXPECT_EQ(listFolder(file), Names{});
}

// A mod's path means the same file on every system, or none.
TEST(Files, OnlyPathsThatMeanOneFileEverywhereAreFoundInAFolder) {
    const Scratch scratch;
    fs::create_directories(toPath(scratch.path + "/mods/sub"));
    fs::create_directories(toPath(scratch.path + "/outside"));
    for (const char* name :
         {"mods/a.png", "mods/sub/b.png", "mods/J\u00FCrgen.png", "mods/console.png", "mods/com10.png", "outside/c.png"}) {
        scratch.write(name, "x");
    }
    const std::string mods = scratch.path + "/mods";
    for (const char* found : {"a.png", "sub/b.png", "./sub/b.png", "sub//b.png", "J\u00FCrgen.png", "console.png", "com10.png"}) {
        EXPECT_TRUE(resolveInside(mods, found)) << found;
    }
    EXPECT_EQ(resolveInside(mods, "sub/b.png"), mods + "/sub/b.png");

    const char* windowsForms[] = {
        // Separators and roots
        "sub\\b.png", "\\a.png", "C:a.png", "C:\\a.png", "C:/a.png", "\\\\server\\share\\a.png", "\\\\?\\C:\\a.png",
        "\\\\.\\C:\\a.png",
        // Devices, in any case and with any ending, even inside a folder
        "CON", "con", "NUL", "nul.txt", "aux.png", "Aux .png", "PRN", "COM1", "com9.png", "LPT1", "lpt3.ogg", "COM\u00B9",
        "conin$", "CONOUT$", "sub/nul", "con/a.png", "con.d.png",
        // Names that Windows would shorten, and streams
        "a.png.", "a.png ", "sub./b.png", "sub /b.png", "a.png:b", "a.png::$DATA", "sub:x/b.png",
        // What a name cannot hold there
        "a*.png", "a?.png", "a<b", "a>b", "a|b", "a\"b", "a\tb",
    };
    for (const char* path : windowsForms) {
        EXPECT_FALSE(isPortablePath(path)) << path;
        EXPECT_FALSE(resolveInside(mods, path)) << path;
    }
    for (const char* path : {"/a.png", "//server/share/a.png", "../outside/c.png", "sub/../../outside/c.png"}) {
        EXPECT_FALSE(resolveInside(mods, path)) << path;
    }
    EXPECT_FALSE(resolveInside(mods, std::string("a.png\0x", 7)));
}

TEST(Files, NoLinkLeadsOutOfAFolder) {
    const Scratch scratch;
    fs::create_directories(toPath(scratch.path + "/mods"));
    fs::create_directories(toPath(scratch.path + "/outside"));
    scratch.write("outside/c.png", "x");
    std::error_code refused;
    fs::create_directory_symlink(toPath(scratch.path + "/outside"), toPath(scratch.path + "/mods/linked"), refused);
    if (!refused) fs::create_symlink(toPath(scratch.path + "/outside/c.png"), toPath(scratch.path + "/mods/c.png"));
#ifdef _WIN32
    // The library of the compiler makes none there, but Windows does, for a player in developer mode.
    if (refused && CreateSymbolicLinkW(toPath(scratch.path + "/mods/linked").c_str(),
                                       toPath(scratch.path + "/outside").c_str(),
                                       SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        refused.clear();
        CreateSymbolicLinkW(toPath(scratch.path + "/mods/c.png").c_str(), toPath(scratch.path + "/outside/c.png").c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    }
#endif
    if (refused || !fs::exists(toPath(scratch.path + "/mods/linked/c.png"))) {
        GTEST_SKIP() << "this system makes no links: " << refused.message();
    }
    EXPECT_TRUE(resolveInside(scratch.path, "outside/c.png"));
    EXPECT_FALSE(resolveInside(scratch.path + "/mods", "linked/c.png"));
    EXPECT_FALSE(resolveInside(scratch.path + "/mods", "LINKED/c.png"));
    EXPECT_FALSE(resolveInside(scratch.path + "/mods", "c.png"));
}

}  // namespace
}  // namespace k7
