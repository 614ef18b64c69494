/*
 * Writes mods into a folder of the test's own, loads them, and checks which enemies come in, what
 * is refused and what the console and the standard output say about it. The fixture's load()
 * empties both outputs first, so a check after it sees that load alone. For scripts, loadScript()
 * makes the boss wasp and attack() runs its action at once; the streams that the action starts go
 * on only while the test waits. The sample mod basketball is found beside the written ones, which
 * is why the counts of tabs are one higher than the mods a test writes.
 */
#include <fmt/core.h>

#include <filesystem>

#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "extras/extrasSupport.hpp"
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

using namespace testing;
namespace fs = std::filesystem;

class Mods : public Test {
protected:
    Mods() { m.game.isModLoader = true; }

    void write(const std::string& path, std::string_view content) { h.ownFolder.write("mods/" + path, content); }

    void load() {
        m.console.drop();
        h.printed.clear();
        m.modloader.load();
    }

    // Gives copies, which stay valid when a later load changes mobBuffer. The result is empty if
    // no type has the name, and then a caller's at(0) throws and fails the test.
    std::vector<EnemyType> typesNamed(std::string_view name) const {
        std::vector<EnemyType> types = m.enemy.mobBuffer;
        std::erase_if(types, [&](const EnemyType& type) { return type.name != name; });
        return types;
    }

    /// Loads the boss "wasp" with this script.
    EnemyType loadScript(const std::string& script) {
        write("wasp/wasp.kavrel", "name: wasp\nboss: true");
        // The script follows on the line of the require, so errors in a script of one line are
        // reported as wasp.lua:1.
        write("wasp/scripts/wasp.lua", "local api = require('modAPI') " + script);
        load();
        // Drops what the load has said, so that a check after the action sees only the action's
        // lines. A script that fails while it loads therefore has to be tested with load() itself.
        m.console.drop();
        return typesNamed("wasp").at(0);
    }

    // The enemy type is a temporary that is gone when this returns, while the streams of its
    // action may still be running.
    void attack(const std::string& body) { loadScript("function action() " + body + " end").action(); }

    /// A picture that no two neighbouring pixels share, so that it is kept at its full size.
    void writePicture(const std::string& path, int side) {
        // The empty file brings the folders into being that savePng then writes into.
        write(path, "");
        Screenshot picture{side, side, std::vector<unsigned char>(4 * static_cast<std::size_t>(side) * side)};
        // The fourth byte of a pixel is its alpha and stays 255. The same colour of the next pixel
        // lies 4 bytes on, so it differs by 28 modulo 251: the reds run 0, 28, 56. One row down,
        // at a side of 2048, the step is 116 modulo 251, so it is never 0 either.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = i % 4 == 3 ? 255 : i * 7 % 251;
        picture.savePng(h.ownFolder.path() + "/mods/" + path);
    }

    /// A mono sound of 16 bits.
    void writeSound(const std::string& path, double seconds, int rate) {
        const auto frames = static_cast<std::uint32_t>(seconds * rate);
        // WAV numbers have their lowest byte first: number(16, 4) gives the bytes 16, 0, 0, 0.
        const auto number = [](std::uint32_t value, int bytes) {
            std::string text;
            for (int i = 0; i < bytes; ++i) text += static_cast<char>(value >> 8 * i & 255);
            return text;
        };
        // The first size counts what comes after its own field: 36 bytes of header and 2 for each
        // frame. Then come format 1, which is plain PCM, one channel, the rate, the bytes in a
        // second, the bytes in a frame and the bits in a sample. These have to agree with each
        // other and with the data's length.
        write(path, "RIFF" + number(36 + 2 * frames, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(1, 2) +
                        number(rate, 4) + number(2 * rate, 4) + number(2, 2) + number(16, 2) + "data" +
                        number(2 * frames, 4) + std::string(2 * frames, '\x11'));
    }

    // Searches the standard output, because the console cuts long lines and starts afresh when it
    // is full.
    std::vector<std::string> printedWith(std::string_view part) const {
        std::vector<std::string> lines = h.printed;
        std::erase_if(lines, [&](const std::string& line) { return line.find(part) == line.npos; });
        return lines;
    }

    // Has to stay above m and ball, which are initialised from it.
    Harness h;
    Modules& m = h.m;
    const std::string ball = h.platform.assetRoot + "/mods/basketball/resource/bullet.png";
};

TEST(Descriptor, AKeyIsTheWordBeforeTheFirstUsableColon) {
    // Keys lose their capitals, and values the blanks around them. In my_health only health counts
    // as the word. A texture with nothing at all after its colon gives no entry, but boss, with a
    // blank there, gives an empty one. The colon that starts a line has no word before it, so the
    // next one is used and the key is text. A lone carriage return ends a line too, the later name
    // wins over the earlier, and a line without a colon is skipped.
    EXPECT_EQ(parseKavrel("Title:  A: b \r\n\r\nmy_health:300\ntexture:\nboss: \n: - text:x\nname: a\rname: b\njunk"),
              (ModData{{"title", "A: b"}, {"health", "300"}, {"boss", ""}, {"text", "x"}, {"name", "b"}}));
}

TEST_F(Mods, UnusableValuesFallBack) {
    // Only the unusable values fall back: damage 40 stays, and so does poison, whose blanks are
    // trimmed.
    write("a/one.kavrel", "name: one\nhealth: 12abc\ndamage: 40\nboss: True\npoison:  true ");
    write("a/two.kavrel", "name: two\ntitle: Second\nhealth: 2.5\ndamage: -3\nboss: true");
    // A descriptor's name has to end in .kavrel, so this one is passed over in silence. The folder
    // named four.kavrel below does match, cannot be read, and is reported on the standard output
    // alone.
    write("a/three.kavrel.txt", "name: three");
    write("a/four.kavrel/inside", "");
    load();
    // Each value that is used in the place of another is told once, after the line of its mod, in the load's order.
    EXPECT_THAT(h.consoleLines(),
                ElementsAre("Mod [one.kavrel] is loaded",
                            "one.kavrel: name one is not its folder, so its files come from mods/one/",
                            "one.kavrel: health 12abc is no whole number from 1, so it is 10",
                            "one.kavrel: boss True is neither true nor false, so it is off",
                            "Mod [two.kavrel] is loaded",
                            "two.kavrel: name two is not its folder, so its files come from mods/two/",
                            "two.kavrel: health 2.5 is no whole number from 1, so it is 10",
                            "two.kavrel: damage -3 is no whole number from 1, so it is 10",
                            "Mod [basketball.kavrel] is loaded"));
    EXPECT_THAT(h.printed, Contains("Error loading mod data for:\tfour.kavrel"));
    // The list shows a mod's title, or its name when it has no title.
    EXPECT_THAT(command(h, "mods"), ElementsAre("Mods: one, Second, Basketball"));

    const EnemyType one = typesNamed("one").at(0), two = typesNamed("two").at(0);
    EXPECT_EQ(std::tuple(one.health, one.maxDamage, one.boss, one.poison), std::tuple(10, 40, false, true));
    EXPECT_EQ(std::tuple(two.health, two.maxDamage, two.boss, two.poison), std::tuple(10, 10, true, false));
    EXPECT_EQ(one.res, m.enemy.res["no texture"]);
}

TEST_F(Mods, ABadDescriptorIsReportedAndNoPathLeadsOut) {
    const fs::path home = h.ownFolder.path();
    write("a/resource/junk.png", "not a picture");
    fs::create_directories(home / "outside/resource");
    // A copy of the sample's own picture, which can be decoded, so nothing but its place can be
    // the reason to refuse it.
    fs::copy_file(ball, home / "outside/resource/ball.png");
    fs::create_symlink(home / "outside/resource/ball.png", home / "mods/a/resource/link.png");
    fs::create_directory_symlink(home / "outside", home / "mods/linked");
    h.ownFolder.write("outside/outside.kavrel", "name: a");

    // The first three have no name, no texture and a file that is no picture. The next five lead
    // out of the mods folder by a linked file, by .. in the texture, by .. in the name, by a
    // linked folder and by an absolute path. The last hides a zero byte behind the path of a real
    // picture, so a path cut short there would load.
    for (const std::string& descriptor :
         Lines{"title: nameless", "name: a\ntexture: ", "name: a\ntexture: junk.png", "name: a\ntexture: link.png",
               "name: a\ntexture: ../../../outside/resource/ball.png", "name: ../outside\ntexture: ball.png",
               "name: linked\ntexture: ball.png", "name: " + home.string() + "/outside\ntexture: ball.png",
               "name: basketball\ntexture: bullet.png" + std::string(1, '\0') + "x"}) {
        write("a/a.kavrel", descriptor);
        load();
        EXPECT_THAT(h.consoleLines(), Contains("a.kavrel loading error...")) << descriptor;
        // A mod that fails still gets its tab next to the sample's, but no enemy. A third tab, or
        // a second enemy from a mod, would mean that outside.kavrel had come in through the linked
        // folder.
        EXPECT_EQ(m.modloader.modTabs.size(), 2u);
        EXPECT_EQ(std::ranges::count(m.enemy.mobBuffer, true, &EnemyType::isMod), 1) << descriptor;
    }

    // Each refusal says why, for a sound as for a picture.
    write("a/resource/Ball.png", "");
    fs::create_symlink(home / "nowhere.png", home / "mods/a/resource/broken.png");
    const std::pair<std::string, std::string> refusals[] = {
        {ball, ball + " does not start with mods/"},
        {"assets/textures/logo.png", "assets/textures/logo.png does not start with mods/"},
        {"mods/a/resource/link.png", "mods/a/resource/link.png leads out of the mods folders through a link"},
        {"mods/linked/resource/ball.png", "mods/linked/resource/ball.png leads out of the mods folders through a link"},
        {"mods/a/resource/broken.png", "mods/a/resource/broken.png is a link that leads nowhere"},
        {"mods/../outside/resource/ball.png", "mods/../outside/resource/ball.png goes up with .."},
        {"mods/a/resource/ball.png", "there is no mods/a/resource/ball.png, but there is Ball.png: case matters"},
        {"mods/a/resource/none.png", "there is no mods/a/resource/none.png in the mods folders"},
        {"mods/a/resource/con.png", "mods/a/resource/con.png has a name that some systems do not allow"},
    };
    for (const auto& [path, why] : refusals) {
        const std::string key = fmt::format("k{}", &path - &refusals[0].first);
        // Both calls get the same path. A refused sound is reported and the script goes on, while
        // loadImage raises an error, so its reason comes second and with the script's position.
        attack("api:playModSound('" + key + "', '" + path + "') loadImage('" + path + "')");
        EXPECT_EQ(joined(h.consoleLines()),
                  "[modsound] " + key + " is not loaded: " + why + "[wasp] script error: wasp.lua:1: " + why);
    }
}

TEST_F(Mods, AModWhoseScriptFailsComesInWithoutAnActionAndSaysWhyInItsPlace) {
    const std::string noAction = "Error: Function 'action' not found in the loaded script.";
    const std::string compileError = "wasp.lua:1: <name> or '...' expected near <eof>";
    const std::string tooLong = "wasp.lua cannot be read, or is over 256 KB";
    const std::string noActionLine = "wasp.lua defines no action, so the boss has the game's own specials";
    struct Case {
        std::string script;
        Lines printed, console;
    };
    // The second script defines action before it fails, and still the boss gets none. The last is
    // a comment of 256 KB and three more bytes, which would compile if it were not for the limit
    // on size.
    const Case cases[] = {
        {"function action(", {"Error loading file:\t" + compileError, noAction}, {compileError}},
        {"function action() end\nerror('no')", {"Error calling loaded function:\twasp.lua:2: no", noAction},
         {"wasp.lua:2: no"}},
        {"action = 3", {noAction}, {noActionLine}},
        {"-- " + std::string(256 << 10, 'x'), {"Error loading file:\t" + tooLong, noAction}, {tooLong}},
    };
    // Sorts after wasp, so the check can tell a problem reported in its mod's place from one added
    // at the end.
    write("zeta/zeta.kavrel", "name: zeta");
    for (const auto& [script, printed, console] : cases) {
        write("wasp/wasp.kavrel", "name: wasp\nboss: true");
        write("wasp/scripts/wasp.lua", script);
        load();
        // The boss comes in all the same, with the game's own specials, and so does its tab.
        const std::vector<EnemyType> wasps = typesNamed("wasp");
        ASSERT_EQ(wasps.size(), 1u) << script.substr(0, 40);
        EXPECT_TRUE(wasps[0].boss);
        EXPECT_FALSE(wasps[0].action);
        // The tabs of the sample, wasp and zeta.
        EXPECT_EQ(m.modloader.modTabs.size(), 3u);
        // Standard output has the texts after the script's path, and the console tells it in the mod's place.
        const auto path = std::ranges::find(h.printed, "PS: \tmods/wasp/scripts/wasp.lua");
        ASSERT_NE(path, h.printed.end());
        EXPECT_EQ(Lines(path + 1, path + 1 + static_cast<std::ptrdiff_t>(printed.size())), printed);
        Lines expected{"Mod [basketball.kavrel] is loaded", "Mod [wasp.kavrel] is loaded"};
        expected.insert(expected.end(), console.begin(), console.end());
        expected.push_back("Mod [zeta.kavrel] is loaded");
        EXPECT_EQ(h.consoleLines(), expected) << script.substr(0, 40);
    }

    // A budget is the one thing that leaves a mod out.
    write("wasp/scripts/wasp.lua", "function action() end\n\nwhile true do end");
    load();
    // Unlike the scripts that fail above, this one costs the mod its enemy and its tab as well.
    EXPECT_THAT(typesNamed("wasp"), IsEmpty());
    EXPECT_EQ(m.modloader.modTabs.size(), 2u);
    EXPECT_THAT(h.consoleLines(), ElementsAre("Mod [basketball.kavrel] is loaded",
                                              "Mod [wasp] is left out: wasp.lua:3: its load would take over 10M instructions",
                                              "Mod [zeta.kavrel] is loaded"));

    // Loading may take all of a mod's budget, more than one call in a fight may do.
    write("wasp/scripts/wasp.lua", "for i = 1, 7e6 do end function action() end");
    // Seven million turns fit into the 10M instructions of a load, so the definition after the
    // loop is reached.
    load();
    EXPECT_TRUE(typesNamed("wasp").at(0).action);
}

TEST_F(Mods, AProblemKeepsItsLineAmongMoreModsThanTheConsoleHasRoomFor) {
    // With the sample, fourteen good ones, and one whose script fails after them.
    for (int i = 1; i <= 13; ++i) {
        write(fmt::format("good{:02}/good{:02}.kavrel", i, i), fmt::format("name: good{:02}", i));
    }
    write("wasp/wasp.kavrel", "name: wasp");
    write("wasp/scripts/wasp.lua", "error('no')");
    m.console.drop();
    // This line must be gone afterwards: the report of a load starts on an empty console.
    m.console.pool("shown before");
    m.modloader.load();
    Lines expected{"Mod [basketball.kavrel] is loaded"};
    // The console has room for fifteen lines: the sample, twelve good mods, the error, and one
    // line for the rest. That last line counts two, good13 and wasp, since a mod whose script
    // fails is still loaded.
    for (int i = 1; i <= 12; ++i) expected.push_back(fmt::format("Mod [good{:02}.kavrel] is loaded", i));
    expected.push_back("wasp.lua:1: no");
    expected.push_back("2 more mods are loaded");
    EXPECT_EQ(h.consoleLines(), expected);
    EXPECT_EQ(m.modloader.modTabs.size(), 15u);
}

TEST_F(Mods, AnErrorInAnAttackIsReportedOnceAndTheStreamGoesOn) {
    h.show("credits");
    // Wrong arguments, a missing colon, a loop without end, and too many streams, started side by
    // side or each from the start of another. An attack that fails must leave the next one
    // working.
    const std::pair<const char*, const char*> cases[] = {
        {"api:createHint({}, 1)", "bad argument #1 to 'createHint'"},
        {"api:createHint('x', 0 / 0)", "bad argument #2"},
        {"api:createImageHint('x', 'ball.png', 1)", "image expected"},
        {"api:createBullet(nil, 3, 'soon')", "function expected"},
        {"api.playSound('pop')", "with a colon"},
        {"while true do api:createHint('x', 1e99, 1e99, 1e999) end", "runs too long"},
        {"for i = 1, 9 do api:createBullet(nil, 5) end", "too many streams"},
        {"local function again() api:createBullet(nil, nil, again) end again()", "too many streams"},
    };
    for (const auto& [body, message] : cases) {
        attack(body);
        EXPECT_THAT(joined(h.consoleLines()), AllOf(HasSubstr("[wasp] script error: "), HasSubstr(message))) << body;
        // Gives the streams that were started before the error time to end, so that they do not
        // count against the next case.
        h.wait(2);
    }
    // The endless loop asked for hints that never run out, 1e999 being infinite, so those that are
    // left show the limit on how many can exist.
    EXPECT_EQ(h.hints().size(), 64u);

    // The function for the projectiles fails on all five but is reported once, and the function
    // for the end still runs. Level 0 keeps the position out of the message, so it is just boom.
    attack("api:createBullet(nil, 5, nil, function() error('boom', 0) end, function() print('done', 1, nil) end)");
    h.wait(1);
    EXPECT_EQ(m.enemy.allDrones.size(), 5u);
    h.wait(1);
    EXPECT_THAT(h.consoleLines(), ElementsAre("[wasp] script error: boom"));
    EXPECT_EQ(h.printed.back(), "done\t1\tnil");
}

TEST_F(Mods, StreamsKeepTheirCountsAndTimes) {
    h.show("credits");
    const struct {
        const char* count;
        std::size_t fired;
        // At most 50 projectiles are fired, a fraction is cut off, and zero or less fires none.
        // The end comes after 1 second and 0.1 more for each projectile: 50 take 6 seconds, 2 take
        // 1.2, and an empty stream still takes 1.
        double seconds;
    } cases[] = {{"80", 50, 6}, {"2.9", 2, 1.2}, {"0", 0, 1}, {"-1e300", 0, 1}};
    for (const auto& [count, fired, seconds] : cases) {
        attack(std::string("api:createBullet(nil, ") + count + ", nil, nil, function() print('end') end)");
        // Stops just before the end, when the projectiles are all out and none has been removed
        // yet; they are gone once the end function has run.
        h.wait(seconds - 0.05);
        EXPECT_EQ(m.enemy.allDrones.size(), fired) << count;
        EXPECT_NEAR(h.waitUntil([&] { return h.printed.back() == "end"; }), 0.05, 0.02) << count;
        EXPECT_THAT(m.enemy.allDrones, IsEmpty());
    }
    // Without a count there is one projectile. Both functions here raise an error without a
    // message: nothing is written to the console, and the projectile is still there well after the
    // 1.1 seconds of such a stream.
    attack("api:createBullet(nil, nil, nil, error, error)");
    h.wait(3);
    EXPECT_EQ(m.enemy.allDrones.size(), 1u);
    EXPECT_THAT(h.consoleLines(), IsEmpty());
}

TEST_F(Mods, HintsTakePaletteColoursAndABadSoundIsOneLine) {
    write("wasp/resource/junk.wav", "not a sound");
    h.sounds.clear();
    // The numbers 1 to 9 choose a colour, so red and 10 both become 4, which is cream, and a
    // hint's text may be a number. The broken sound is asked for three times and then played by
    // its key, yet it gets a single line, as does the unknown sound 42.
    attack(R"(api:createHint('a', 9, 7, 100) api:createHint('b', 9, 'red') api:createHint(3, 9, 10)
              for i = 1, 3 do api:playModSound('buzz', 'mods/wasp/resource/junk.wav') end
              api:playSound('buzz') api:playSound(42) api:playSound(42) api:playSound('hole'))");
    ASSERT_THAT(h.hints(), ElementsAre("a", "b", "3"));
    EXPECT_EQ(m.hint.allHints[0]->x, 100);
    EXPECT_EQ(m.hint.allHints[0]->style.color, palette::purple);
    EXPECT_EQ(m.hint.allHints[1]->style.color, palette::cream);
    EXPECT_EQ(m.hint.allHints[2]->style.color, palette::cream);
    // What is used in the place of what was given is told once each, and a file by the path that the mod gave.
    EXPECT_EQ(joined(h.consoleLines()),
              "[wasp] colour red is no number from 1 to 9, so it is 4"
              "[wasp] colour 10 is no number from 1 to 9, so it is 4"
              "[modsound] buzz is not loaded: cannot load the sound mods/wasp/resource/junk.wav: it is damaged, or "
              "not a sound"
              "[wasp] playSound: there is no sound 42");
    // The last call still plays, so none of the problems before it ended the script.
    EXPECT_THAT(h.sounds, ElementsAre("hole"));
}

TEST_F(Mods, TheListScrollsAndARefreshGoesBackToItsTop) {
    for (const std::string name : {"a", "b", "c"}) write("x/" + name + ".kavrel", "name: " + name);
    load();
    h.show("modload");
    h.step();
    // A turn of the wheel that moves the list makes one sound, however many notches it has, and
    // one that cannot move it makes none. The count of sounds therefore tells whether the list
    // moved.
    const auto moves = [&](int notches) {
        h.sounds.clear();
        h.wheel(notches);
        return h.sounds.size();
    };
    EXPECT_EQ(moves(-3), 1u);
    load();
    h.step();
    // Turning up does nothing, so the refresh has put the list at its top.
    EXPECT_EQ(moves(1), 0u);
}

TEST(Basketball, TheBossThrowsItsBallsThroughARefresh) {
    Harness before;
    // Switching the loader on takes effect at the next start, so the test needs a second harness
    // that takes over what the first has saved.
    command(before, "modloader");
    const auto restarted = before.restart();
    Harness& h = *restarted;
    Modules& m = h.m;
    EXPECT_THAT(h.consoleLines(), Contains("Mod [basketball.kavrel] is loaded"));
    // Leaves the sample's boss as the only enemy to draw, so the run's first enemy is known.
    command(h, "modonly");
    m.console.openConsole();
    h.startRun();
    ASSERT_EQ(m.enemy.allEnemies.at(0)->name, "basketball");

    // Enough health to outlast the balls that hit, so the fight cannot end before the special
    // does.
    m.player.health = 10000;
    h.sounds.clear();
    m.enemy.attackAfterSpells();
    h.waitUntil([&] { return m.enemy.bossAttacking; });
    EXPECT_NEAR(h.waitUntil([&] { return !m.enemy.allDrones.empty(); }), 1, 0.04);
    EXPECT_EQ(m.message.info.title, "Attack!");
    EXPECT_THAT(h.hints(), Contains("BOUNCE ATTACK"));
    EXPECT_THAT(h.sounds, Contains("hole"));
    EXPECT_THAT(h.consoleLines(), Contains("[modsound] basket is loaded"));

    // Refreshes while the balls are in the air. The attack that is running must go on to its end,
    // and the new load must replace the boss's type, not add a second one.
    EXPECT_THAT(command(h, "modloader refresh"),
                ElementsAre("[modloader]: refreshing...", "Mod [basketball.kavrel] is loaded"));
    EXPECT_EQ(std::ranges::count(m.enemy.mobBuffer, "basketball", &EnemyType::name), 1);
    EXPECT_NEAR(h.waitUntil([&] { return std::ranges::count(h.hints(), "HE-HE") > 0; }), 4, 0.04);
    EXPECT_THAT(h.sounds, Contains("basket").Times(29));
    EXPECT_THAT(m.enemy.allDrones, IsEmpty());
    EXPECT_LT(m.player.health, 10000);
    EXPECT_NEAR(h.waitUntil([&] { return !m.enemy.bossAttacking; }), 1, 0.04);

    // The boss in the arena was made before the refresh, and still has its own attack.
    h.waitUntil([&] { return m.player.canAttack; });
    m.enemy.attackAfterSpells();
    h.waitUntil([&] { return std::ranges::count(h.hints(), "BOUNCE ATTACK") > 0; }, 5);
}

TEST_F(Mods, AModOverABudgetIsLeftOutWithOneLineAndTheOthersLoad) {
    // Named by twenty descriptors and by another mod, a picture is decoded once; five are more than one mod may have.
    writePicture("many/resource/big.png", 2048);
    for (int i = 1; i <= 20; ++i) write(fmt::format("many/{:02}.kavrel", i), "name: many\ntexture: big.png");
    write("other/other.kavrel", "name: many\ntexture: big.png");
    // Decoded, one of these takes 2048 x 2048 x 4 bytes, which is 16 MB. Four fill a mod's 64 MB
    // exactly, and the fifth goes over it.
    for (int i = 1; i <= 5; ++i) {
        writePicture(fmt::format("huge/resource/{}.png", i), 2048);
        write(fmt::format("huge/{}.kavrel", i), fmt::format("name: huge\ntexture: {}.png", i));
    }
    for (int i = 1; i <= 33; ++i) write(fmt::format("crowd/{}.kavrel", i), "name: crowd");
    // A script that keeps 11 MB runs once for both descriptors that name it. Two are more than one mod may hold, and
    // six more than all mods may.
    for (int i = 1; i <= 6; ++i) {
        const std::string name = fmt::format("fat{}", i);
        write(name + "/scripts/" + name + ".lua",
              "keep = {} for i = 1, 11 * 1024 do keep[i] = ('x'):rep(1000) .. i end function action() end");
        // Both descriptors have the folder's name, so they share one script. Run once for each, it
        // would keep 22 MB and go over the 16 MB of one mod.
        for (const std::string file : {"a", "b"}) write(name + "/" + file + ".kavrel", "boss: true\nname: " + name);
    }
    // This mod names two different scripts of 11 MB, 22 MB together. It is left out before the fat
    // ones load and must not count against them: five of those make 55 MB, and the sixth would
    // make 66 of the 64.
    write("bulky/a.kavrel", "name: fat1");
    write("bulky/b.kavrel", "name: fat2");
    // What a script loads counts too, even when it catches the error.
    write("greedy/greedy.kavrel", "name: greedy");
    // Asks for the five big pictures, 80 MB in all. The mod is left out although pcall hides the
    // error from the script.
    write("greedy/scripts/greedy.lua", "for i = 1, 5 do pcall(loadImage, 'mods/huge/resource/' .. i .. '.png') end");

    load();
    // The lines follow the order of the folders' names, not the order in which the test wrote
    // them.
    EXPECT_THAT(printedWith("left out"),
                ElementsAre("Mod [bulky] is left out: its scripts would take more than 16 MB",
                            "Mod [crowd] is left out: it has more than 32 enemies",
                            "Mod [fat6] is left out: all mods' scripts would take more than 64 MB",
                            "Mod [greedy] is left out: its pictures would take more than 64 MB",
                            "Mod [huge] is left out: its pictures would take more than 64 MB"));
    // The sample, twenty from many and one from other, and two from each of fat1 to fat5.
    EXPECT_EQ(m.modloader.modTabs.size(), 1 + 21 + 10u);
    const std::vector<EnemyType> many = typesNamed("many");
    ASSERT_EQ(many.size(), 21u);
    // One shared picture for all of them, across both mods, shows that it was decoded once.
    EXPECT_TRUE(std::ranges::all_of(many, [&](const EnemyType& type) { return type.res == many[0].res; }));
    EXPECT_EQ(many[0].res.w(), 2048);
    for (const std::string name : {"fat1", "fat5"}) {
        EXPECT_TRUE(std::ranges::all_of(typesNamed(name), [](const EnemyType& type) { return bool(type.action); }));
    }
    EXPECT_THAT(typesNamed("huge"), IsEmpty());
    EXPECT_THAT(typesNamed("crowd"), IsEmpty());

    // Sounds too: a file named twice is decoded once, and what a mod may hold of them does not stretch further.
    fs::remove_all(h.ownFolder.path() + "/mods");
    // At two bytes a frame, 40 seconds take 15,360,000 bytes and 4 seconds 1,536,000. The long
    // sound fits into 16 MB, which is 16,777,216 bytes, but only if it counts once for both of its
    // keys; the short one then brings the sum to 16,896,000, which is too much.
    writeSound("wasp/resource/long.wav", 40, 192000);
    writeSound("wasp/resource/short.wav", 4, 192000);
    h.sounds.clear();
    attack(R"(for _, key in ipairs({'a', 'b'}) do api:playModSound(key, 'mods/wasp/resource/long.wav') end
              api:playModSound('c', 'mods/wasp/resource/short.wav'))");
    EXPECT_THAT(h.consoleLines(), ElementsAre("[modsound] a is loaded", "[modsound] b is loaded",
                                              "[modsound] c is not loaded: its sounds would take more than 16 MB"));
}

TEST_F(Mods, ModsKeepToTheirCountedWorkWhileTheyLoadAndInAFight) {
    // Each runs until it is stopped, in the script itself or when the game looks up its action.
    const std::string spins[] = {"function action() end while true do end",
                                 "local s = ('x'):rep(1000000) while true do local c = s .. 'y' end",
                                 "setmetatable(_G, {__index = function() while true do end end})",
                                 "local t = {} for i = 1, 99 do t[i] = ('x'):rep(99999) .. i end "
                                 "while true do table.sort(t) end"};
    for (int i = 1; i <= 16; ++i) {
        const std::string name = fmt::format("spin{:02}", i);
        write(name + "/" + name + ".kavrel", "name: " + name);
        write(name + "/scripts/" + name + ".lua", spins[i % 4]);
    }
    // Sorted first, and with two scripts, which go over what one mod may do.
    write("both/a.kavrel", "name: spin01");
    write("both/b.kavrel", "name: spin02");
    Lines leftOut[2];
    // Loads twice, because the same mods must be left out both times. The limits count work and
    // not time, so the speed of the machine may not change the outcome.
    for (Lines& lines : leftOut) {
        load();
        lines = printedWith("left out");
    }
    // Each is left out: the first ones for their own budget, the rest once all of them have spent theirs.
    ASSERT_EQ(leftOut[0].size(), 1 + 16u);
    // The mod both and spin01 to spin05 spend 10M each, 60M in all. Only 4M of the shared 64M are
    // then left for spin06, so it meets the shared limit before its own.
    EXPECT_EQ(leftOut[0][0], "Mod [both] is left out: spin01.lua:1: its load would take over 10M instructions");
    EXPECT_EQ(leftOut[0][5], "Mod [spin05] is left out: spin05.lua:1: its load would take over 10M instructions");
    EXPECT_EQ(leftOut[0][6], "Mod [spin06] is left out: all mods' loads would take over 64M instructions");
    EXPECT_EQ(leftOut[0], leftOut[1]);
    // The sample sorts before all of these and is loaded before the shared budget is gone.
    EXPECT_EQ(m.modloader.modTabs.size(), 1u);
    // Otherwise these mods would use up the shared budget again in the loads below, before wasp
    // has its turn.
    fs::remove_all(h.ownFolder.path() + "/mods");

    // A special whose projectiles each do a million instructions' work is stopped once it has done its share.
    h.show("credits");
    // Each projectile alone stays within what a call may do. Only the sum over the special, up to
    // 50 million turns, is too much.
    loadScript("function action() api:createBullet(nil, 50, nil, function() for i = 1, 1000000 do end end) end")
        .action();
    // A stream of fifty lasts 6 seconds, so it would be over by now, and still there is only one
    // line.
    h.wait(7);
    EXPECT_THAT(h.consoleLines(),
                ElementsAre("[wasp] is stopped for this special: it did more than its share of one special"));

    // Two calls that run until stopped take all that the frames have saved; once they have saved up more, a special
    // runs as ever.
    const std::string spin = "while true do end";
    // No time passes between these attacks, so nothing is saved up from one to the next, and the
    // third is refused without a script error of its own.
    for (const std::string line : {"[wasp] script error: wasp.lua:1: the script runs too long",
                                   "[wasp] script error: wasp.lua:1: the script runs too long",
                                   "[wasp] is stopped for this special: mods have had their share for now"}) {
        attack(spin);
        EXPECT_THAT(h.consoleLines(), ElementsAre(line));
    }
    h.wait(6);
    attack("api:createHint('again', 60)");
    EXPECT_THAT(h.consoleLines(), IsEmpty());
    EXPECT_THAT(h.hints(), Contains("again"));

    // Projectiles that each look a key up 30000 times through a chain of 1999 tables, one instruction a lookup, are
    // stopped by what the chain's links count: the first, in the action's own call, and the action with it.
    h.wait(6);
    // 30000 lookups through 1998 links make some 60 million steps in a single call, though the
    // loop itself runs only a few instructions a turn.
    loadScript(
        "local t = {} for i = 1, 1998 do t = setmetatable({}, {__index = t}) end "
        "local function walk() for i = 1, 30000 do local x = t.missing end end "
        "function action() api:createBullet(nil, 50, nil, walk) end")
        .action();
    h.wait(7);
    const std::string stopped = "[wasp] script error: wasp.lua:1: the script runs too long";
    // The first line is from the projectile's function and the second from the action that called
    // it.
    EXPECT_THAT(h.consoleLines(), ElementsAre(stopped, stopped));
}

TEST_F(Mods, TheModsThatNoLongerFitAreOneLine) {
    // With the sample there are 131 enemies for 128 places: m001 to m127 come in, and m128, m129
    // and m130 do not. They share one line, which names the first of them.
    for (int i = 1; i <= 130; ++i) write(fmt::format("m{:03}/m.kavrel", i), fmt::format("name: m{:03}", i));
    load();
    // The sample takes one place.
    EXPECT_EQ(m.modloader.modTabs.size(), 128u);
    EXPECT_THAT(printedWith("left out"),
                ElementsAre("Mod [m128] and 2 more are left out: all mods have 128 enemies already"));
}

TEST_F(Mods, ModOnlyWithoutAnyLoadedEnemyFightsEverybody) {
    // Counted before the load, so these are the game's own enemies alone.
    const std::size_t fullLength = m.enemy.mobBuffer.size();
    // This file takes the place of the sample's descriptor of the same path. It gives no name, so
    // the mod fails: its tab is there, but no enemy from a mod is.
    write("basketball/basketball.kavrel", "title: the save folder's file comes first");
    load();
    m.game.isModOnly = true;
    h.startRun();
    EXPECT_EQ(m.modloader.modTabs.size(), 1u);
    // With no mod enemy to choose from, isModOnly is passed over and the run gets all of the
    // game's own enemies instead of an empty sequence.
    EXPECT_EQ(m.enemy.mobSequence.size(), fullLength);
}

}  // namespace
}  // namespace k7
