/*
 * Checks what the game does on a real disk: how saves are replaced, queued and set aside, how one
 * running copy locks out another, and which paths and files may be read. The tests work in scratch
 * folders, and several list the folder afterwards, so that a stray temporary file fails them as
 * well as a wrong content. Failures are provoked for real, by a file held open, a size limit,
 * links, a pipe or a killed process, which is why many parts depend on the system. Writing a save
 * and taking a lock hand back the problem as text, or nullopt when all went well.
 */
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>

#include "platform/detail/bitmap.hpp"
#include "platform/detail/paths.hpp"
#include "platform/detail/soundFile.hpp"
#include "platform/error.hpp"
#include "platform/worker.hpp"
#include "scratch.hpp"

namespace k7 {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

#ifndef __EMSCRIPTEN__  // A page starts no second copy.
/// What a second copy of the game is told.
std::string running(const std::string& saves) {
    return "the game is already running on the saves in " + shownPath(saves);
}
#endif

TEST(SaveFolder, ASaveIsReplacedWholeOrNotAtAll) {
    const Scratch scratch;
    const SaveFolder saves(scratch.path + "/new");
    EXPECT_EQ(saves.write("save", "a long first one"), std::nullopt);
    // The second text is the shorter one: written over the first in place, it would leave "second
    // first one".
    EXPECT_EQ(saves.write("save", "second"), std::nullopt);
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});

#ifdef _WIN32
    // As an antivirus or a backup tool holds it, letting no one else in.
    const HANDLE held = CreateFileW(toPath(saves.path() + "/save").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(saves.write("save", "third"), "another program holds the file open; it is kept as it was");
    CloseHandle(held);
#elif !defined(__EMSCRIPTEN__)  // In a page the browser's storage, and not the file, says when it is full.
    // The five bytes of "third" do not fit under a limit of three, so the write breaks off midway,
    // and the old save must not have been touched by then.
    const FileSizeLimit fullDisk(3);
    EXPECT_EQ(saves.write("save", "third"), "File too large");
#endif
    EXPECT_EQ(saves.read("save"), "second");
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});
}

TEST(SaveFolder, WritesHandedOverAreMadeInOrderTheLastWinsAndTheEndWaitsForThem) {
    const Scratch scratch;
    const std::string folder = scratch.path + "/saves \u00FC\u0142";
    std::vector<int> told;
    {
        SaveFolder saves(folder);
        for (int i = 1; i <= 40; ++i) {
            // The number is captured by value, because the call may come long after the loop has
            // moved on.
            saves.writeLater("save", std::to_string(i), [&told, i](const SaveFolder::Problem& problem) {
                EXPECT_EQ(problem, std::nullopt);
                told.push_back(i);
            });
        }
        // Whatever is done to the folder comes after them. Without a thread each is told of as it is made.
        EXPECT_EQ(saves.read("save"), "40");
        // By now all writes are made, yet with threads no callback has run: they wait for
        // settle(), so nothing else touches the vector while the test reads it.
        EXPECT_EQ(told.empty(), hasThreads);
        saves.settle();
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), 40);
        // Order is asked for, and not a full count: a write overtaken by a newer one may go
        // untold, as long as the fortieth is reported.
        EXPECT_TRUE(std::ranges::is_sorted(told));

#ifndef __EMSCRIPTEN__  // In a page the browser's storage, and not the file, says when it is full.
        SaveFolder::Problem problem;
        {
#ifdef _WIN32
            const HANDLE held = CreateFileW(toPath(folder + "/save").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            const std::string refused = "another program holds the file open; it is kept as it was";
#else
            const FileSizeLimit fullDisk(3);
            const std::string refused = "File too large";
#endif
            saves.writeLater("save", "refused", [&problem](const SaveFolder::Problem& given) { problem = given; });
            saves.settle();
            EXPECT_EQ(problem, refused);
#ifdef _WIN32
            CloseHandle(held);
#endif
        }
#endif
        EXPECT_EQ(saves.read("save"), "40");
        // Nothing settles after this one; the destructor at the end of the block has to finish it,
        // which is why the file is then read without a SaveFolder.
        saves.writeLater("save", "the last");
    }
    EXPECT_EQ(readFile(folder + "/save"), "the last");
    EXPECT_EQ(listFolder(folder), Names{"save"});
}

#ifndef _WIN32
#ifndef __EMSCRIPTEN__  // A page starts no other process.
TEST(SaveFolder, TwoCopiesSavingAtOnceNeverShowAHalfSave) {
    const Scratch scratch;
    const SaveFolder saves(scratch.path);
    // Each content is one letter repeated and the lengths differ, so a cut or mixed file equals
    // neither.
    const std::string contents[] = {std::string(30'000, 'a'), std::string(40'000, 'b')};
    // Written before the copies start, so that the reader finds a save from its first look on.
    ASSERT_EQ(saves.write("save", contents[0]), std::nullopt);
    std::vector<pid_t> copies;
    for (const std::string& content : contents) {
        // The parent gets the process id and goes on to start the next copy; the child gets 0,
        // falls through to its writes and ends with _exit, so that it runs neither destructors nor
        // the tests after this one.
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
        // A moment without any save counts as torn too, since a failed read equals neither
        // content.
        if (read != contents[0] && read != contents[1]) ++torn;
        for (pid_t& copy : copies) {
            // WNOHANG keeps the reads going while the copies write. A copy that has ended is set
            // to 0, so it is neither waited for nor counted twice.
            if (copy > 0 && ::waitpid(copy, nullptr, WNOHANG) == copy) copy = 0, --running;
        }
    }
    EXPECT_EQ(torn, 0) << "in " << reads << " reads";
    EXPECT_EQ(listFolder(saves.path()), Names{"save"});
}

#endif
TEST(SaveFolder, ASaveThatIsALinkStaysOneAndItsTargetIsWritten) {
    namespace fs = std::filesystem;
    const Scratch scratch;
    fs::create_directory(scratch.path + "/synced");
    scratch.write("synced/save", "old");
    fs::create_symlink("synced/save", scratch.path + "/middle");
    fs::create_symlink("middle", scratch.path + "/save");
    // A file that takes another's place starts with permissions of its own, so these have to be
    // carried over to the new one.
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

#endif

TEST(SaveFolder, ABadSaveIsNeverMovedOverAnEarlierOneAndEachMoveIsTold) {
    const Scratch scratch;
    SaveFolder saves(scratch.path);
    int told = 0;
    saves.onMovedAside = [&] { ++told; };
    // Each save holds the name it should be given, so the read below shows that the first of them
    // was not overwritten by the later two.
    for (const char* name : {"save.bad", "save.bad2", "save.bad3"}) {
        scratch.write("save", name);
        EXPECT_EQ(saves.moveAside("save"), name);
    }
    EXPECT_EQ(saves.read("save.bad"), "save.bad");
    EXPECT_FALSE(saves.moveAside("save"));
    EXPECT_EQ(told, 3);
}

TEST(SaveFolder, AFolderNamedInAnyScriptWorks) {
    const Scratch scratch;
    for (const std::string name : {"J\u00FCrgen", "\u041E\u043B\u0435\u043D\u0430", "\u5C0F\u660E"}) {
        const SaveFolder saves(scratch.path + "/" + name + "/kavrel7");
        EXPECT_EQ(saves.write("save", name), std::nullopt) << name;
        EXPECT_EQ(saves.read("save"), name);
        // Looked up past the class as well: a name garbled the same way in writing and reading
        // would pass the two checks above.
        EXPECT_TRUE(fs::is_regular_file(toPath(saves.path()) / "save"));
        EXPECT_EQ(listFolder(scratch.path + "/" + name), Names{"kavrel7"});
        EXPECT_EQ(resolveInside(scratch.path + "/" + name, "kavrel7/save"), saves.path() + "/save");
    }
}

// Windows would read a narrow name in its ANSI code page, in which these letters are not all found. A page's assets
// come packed, and not beside the program.
#ifndef __EMSCRIPTEN__
TEST(Files, PicturesAndSoundsLoadFromAFolderNamedInAnyScript) {
    const Scratch scratch;
    const std::string folder = scratch.path + "/Spiele \u00C4rger/\u0141ucja \u0107";
    fs::create_directories(toPath(folder));
    const std::string assets = findAssetRoot() + "/assets/";
    for (const char* file : {"textures/icon.png", "ost/sounds/pop.ogg", "ost/sounds/ooze.mp3"}) {
        fs::copy_file(toPath(assets + file), toPath(folder) / toPath(file).filename());
    }

    // A zoom of 4 shows each stored pixel as a square of four by four, so 64 stored pixels make
    // the 256 of the next line.
    EXPECT_EQ(readPngSize(folder + "/icon.png").zoom, 4);
    EXPECT_EQ(sample(*decodePngAtCanvasSize(folder + "/icon.png"), 1).width, 256);
    EXPECT_GT(SoundFile(folder + "/pop.ogg").frames(), 0);
    EXPECT_GT(SoundFile(folder + "/ooze.mp3").frames(), 0);
    EXPECT_EQ(listFolder(folder), (Names{"icon.png", "ooze.mp3", "pop.ogg"}));

    // A missing one is named as the system writes its paths.
    try {
        readPngSize(folder + "/absent.png");
        ADD_FAILURE();
    } catch (const PlatformError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "cannot load the picture " + shownPath(folder + "/absent.png") + ": there is no such file");
    }
#ifdef _WIN32
    EXPECT_EQ(shownPath("C:/users/J\u00FCrgen/AppData"), "C:\\users\\J\u00FCrgen\\AppData");
#else
    EXPECT_EQ(shownPath("/home/J\u00FCrgen/.local"), "/home/J\u00FCrgen/.local");
#endif
}
#endif

TEST(FolderLock, ALockThatCannotBeTakenSaysWhatIsWrongAndThatNoCopyRuns) {
    const Scratch scratch;
    const std::string saves = scratch.path + "/saves \u00FC\u0142", lock = saves + "/kavrel7.lock";
    fs::create_directory(toPath(saves));
    std::error_code refused;
    // Windows may not let a program make links.
    fs::create_symlink(toPath(scratch.path) / "gone/kavrel7.lock", toPath(lock), refused);
    if (refused) GTEST_SKIP() << "no links here";
    const auto linkedNowhere = FolderLock().take(saves);
    ASSERT_TRUE(linkedNowhere);
#ifdef _WIN32
    // Windows does not say where such a link leads.
    EXPECT_EQ(linkedNowhere->find("the lock " + shownPath(lock) + " cannot be opened ("), 0u) << *linkedNowhere;
    EXPECT_TRUE(linkedNowhere->ends_with(
        "and no copy of the game is running on these saves: remove it, and start the game again"));
#else
    EXPECT_EQ(*linkedNowhere, "the lock " + shownPath(lock) + " is a link into " + shownPath(scratch.path + "/gone") +
                                  ", which is not there, and no copy of the game is running on these saves: remove "
                                  "the link, or make the folder, and start the game again");
#endif

    // A link to a place that can be made is followed.
    fs::create_directory(toPath(scratch.path) / "gone");
    // The temporary lets go of the lock at the end of its statement, so the next steps can replace
    // the file.
    EXPECT_EQ(FolderLock().take(saves), std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(toPath(scratch.path) / "gone/kavrel7.lock"));

#ifndef _WIN32
    // This removes the link and not the file it leads to, and a plain file without any permissions
    // takes its place.
    fs::remove(toPath(lock));
    scratch.write("saves \u00FC\u0142/kavrel7.lock", "");
    fs::permissions(toPath(lock), fs::perms::none);
    // The superuser opens it all the same.
    if (::geteuid() != 0) {
        EXPECT_EQ(FolderLock().take(saves), "the lock " + shownPath(lock) +
                                                " cannot be opened (Permission denied), and no copy of the game is "
                                                "running on these saves: remove it, and start the game again");
    }
#endif
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    // Opened as it is, a pipe that cannot be written would wait for a writer.
    fs::remove(toPath(lock));
    ASSERT_EQ(::mkfifo(lock.c_str(), 0444), 0);
    EXPECT_EQ(FolderLock().take(saves), "the lock " + shownPath(lock) +
                                            " cannot be opened (it is not a file), and no copy of the game is running "
                                            "on these saves: remove it, and start the game again");
#endif
}

#ifdef _WIN32
// The system lets go of the lock with the handle, which it closes itself for a program that ends.
TEST(FolderLock, OneCopyOfTheGameAtATimeUntilItEnds) {
    const Scratch scratch;
    auto first = std::make_unique<FolderLock>();
    EXPECT_EQ(first->take(scratch.path), std::nullopt);
    FolderLock second;
    EXPECT_EQ(second.take(scratch.path), running(scratch.path));
    first.reset();
    EXPECT_EQ(second.take(scratch.path), std::nullopt);
    EXPECT_EQ(FolderLock().take(scratch.path), running(scratch.path));
    EXPECT_EQ(FolderLock().take(scratch.path + "/not there"), std::nullopt);
}
#elif !defined(__EMSCRIPTEN__)  // A page starts no other process.
TEST(FolderLock, OneCopyOfTheGameAtATimeUntilItEndsHoweverItEnds) {
    const Scratch scratch;
    // The child sends one byte through the pipe once it has tried the lock, so the parent does not
    // race it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        FolderLock lock;
        // 1 when take() found nothing to complain about. The child then sleeps with the lock until
        // it is killed.
        const char taken = !lock.take(scratch.path);
        (void)!::write(ready[1], &taken, 1);
        ::pause();
        ::_exit(0);
    }
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    EXPECT_TRUE(taken);

    FolderLock second;
    EXPECT_EQ(second.take(scratch.path), running(scratch.path));
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    // SIGKILL leaves the child no chance to clean up, so the lock has to fall with the process,
    // and waitpid makes sure that it is gone. The file left on the disk must not count as a held
    // lock.
    EXPECT_EQ(second.take(scratch.path), std::nullopt);
    // The lock is now held in this very process, and another object is refused all the same; a
    // lock that belongs to the process, as the record locks of fcntl do, would let it through.
    EXPECT_EQ(FolderLock().take(scratch.path), running(scratch.path));
    EXPECT_EQ(FolderLock().take(scratch.path + "/not there"), std::nullopt);
    ::close(ready[0]);
    ::close(ready[1]);
}
#endif

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)  // A page keeps its saves in the browser's storage.
/// Sets an environment variable while it lives.
class Environment {
public:
    Environment(const char* name, const std::string& value) : name_(name) {
        // Copied before the change, since setenv may free or overwrite what getenv pointed to.
        if (const char* was = std::getenv(name)) was_ = was;
        ::setenv(name, value.c_str(), 1);
    }
    Environment(const Environment&) = delete;
    // A variable that was not set before is removed again, since an empty one is something else.
    ~Environment() { was_ ? ::setenv(name_, was_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    std::optional<std::string> was_;
};

TEST(SaveFolder, ARelativeDataHomeIsPassedOverForTheUsualPlace) {
    const Scratch scratch;
    const std::string home = scratch.path + "/home \u00FC\u0142", started = scratch.path + "/started";
    fs::create_directories(toPath(started));
    const fs::path wasIn = fs::current_path();
    // Started here, a relative data home would leave its folder in the empty place that is listed
    // below.
    fs::current_path(toPath(started));
    const Environment homeIs("HOME", home);
    // None of these is absolute: a tilde is expanded by a shell, and is an ordinary letter in a
    // variable set like this.
    for (const std::string base : {"relative", "./relative", "", "~/data"}) {
        const Environment dataHome("XDG_DATA_HOME", base);
        EXPECT_EQ(defaultSaveFolder("kavrel7"), home + "/.local/share/kavrel7") << base;
    }
    EXPECT_EQ(listFolder(started), Names{});
    const Environment dataHome("XDG_DATA_HOME", scratch.path + "/data");
    EXPECT_EQ(defaultSaveFolder("kavrel7"), scratch.path + "/data/kavrel7");
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    fs::current_path(wasIn);
}
#endif

TEST(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    const Scratch scratch;
    const std::string file = scratch.write("four", "1234");
    EXPECT_EQ(readFile(file, 4), "1234");
    // One byte above the limit gives nothing at all, and not the first three bytes.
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
    for (const char* name : {"mods/a.png", "mods/sub/b.png", "mods/J\u00FCrgen.png", "mods/console.png",
                             "mods/com10.png", "outside/c.png"}) {
        scratch.write(name, "x");
    }
    const std::string mods = scratch.path + "/mods";
    for (const char* found :
         {"a.png", "sub/b.png", "./sub/b.png", "sub//b.png", "J\u00FCrgen.png", "console.png", "com10.png"}) {
        EXPECT_TRUE(resolveInside(mods, found)) << found;
    }
    EXPECT_EQ(resolveInside(mods, "sub/b.png"), mods + "/sub/b.png");

    const char* windowsForms[] = {
        // Separators and roots
        "sub\\b.png", "\\a.png", "C:a.png", "C:\\a.png", "C:/a.png", "\\\\server\\share\\a.png", "\\\\?\\C:\\a.png",
        "\\\\.\\C:\\a.png",
        // Devices, in any case and with any ending, even inside a folder
        "CON", "con", "NUL", "nul.txt", "aux.png", "Aux .png", "PRN", "COM1", "com9.png", "LPT1", "lpt3.ogg",
        "COM\u00B9", "conin$", "CONOUT$", "sub/nul", "con/a.png", "con.d.png",
        // Names that Windows would shorten, and streams
        "a.png.", "a.png ", "sub./b.png", "sub /b.png", "a.png:b", "a.png::$DATA", "sub:x/b.png",
        // What a name cannot hold there
        "a*.png", "a?.png", "a<b", "a>b", "a|b", "a\"b", "a\tb"};
    for (const char* path : windowsForms) {
#ifndef _WIN32
        // Here they can be files, and are refused all the same.
        if (std::string_view(path).find('/') == std::string_view::npos) scratch.write(std::string("mods/") + path, "x");
#endif
        EXPECT_FALSE(isPortablePath(path)) << path;
        EXPECT_FALSE(resolveInside(mods, path)) << path;
    }
    // The file outside exists, so the last two are refused for where they lead: sub/../../outside
    // climbs from mods to the scratch folder and down again.
    for (const char* path : {"/a.png", "//server/share/a.png", "../outside/c.png", "sub/../../outside/c.png"}) {
        EXPECT_FALSE(resolveInside(mods, path)) << path;
    }
    // Seven bytes with a zero after a.png: a C function would stop there and find the picture,
    // which exists.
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
    if (refused &&
        CreateSymbolicLinkW(toPath(scratch.path + "/mods/linked").c_str(), toPath(scratch.path + "/outside").c_str(),
                            SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        refused.clear();
        CreateSymbolicLinkW(toPath(scratch.path + "/mods/c.png").c_str(),
                            toPath(scratch.path + "/outside/c.png").c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    }
#endif
    if (refused || !fs::exists(toPath(scratch.path + "/mods/linked/c.png"))) {
        GTEST_SKIP() << "this system makes no links: " << refused.message();
    }
    // The same file without a link, to show that the refusals below come from the links alone.
    EXPECT_TRUE(resolveInside(scratch.path, "outside/c.png"));
    EXPECT_FALSE(resolveInside(scratch.path + "/mods", "linked/c.png"));
    // Where case does not count this is the same link, and elsewhere there is no such name; both
    // must give nothing.
    EXPECT_FALSE(resolveInside(scratch.path + "/mods", "LINKED/c.png"));
    EXPECT_FALSE(resolveInside(scratch.path + "/mods", "c.png"));
}

}  // namespace
}  // namespace k7
