/*
 * Types lines into the console and checks the answers and what they change in the game, then reads
 * the settings from the environment. The helper command() empties the console before it types, so
 * what it returns is the whole answer to that one line. A list given to converse() runs in order
 * on one harness, so switches, the music and the puzzle's state carry over from one line to the
 * next.
 */
#include <cstdlib>

#include "battle/player/mutators.hpp"
#include "battle/player/roster.hpp"
#include "extras/extrasSupport.hpp"
#include "frame/game.hpp"
#include "services/audio.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

using namespace testing;

struct Exchange {
    const char* line;
    Lines answer;
};

// A wrong answer does not stop the rest, so one failure early in a list can bring on others after
// it.
void converse(Harness& h, const std::vector<Exchange>& exchanges) {
    for (const auto& [line, answer] : exchanges) EXPECT_EQ(command(h, line), answer) << '"' << line << '"';
}

TEST(Console, EscapeSlidesItInAndTypingStartsOnceItHasArrived) {
    Harness h;
    h.show("credits");
    const Color screen = h.shot().at(640, 700);
    h.key("escape");
    h.wait(0.3);
    // At 0.3 seconds the console is still sliding in, so this word is lost; by 0.6 seconds it has
    // arrived.
    h.type("early");
    h.wait(0.3);
    // Typed one by one, я and the exclamation mark are refused. That leaves dayy, and backspace
    // makes it day.
    h.type("dяa!yy");
    h.key("backspace");
    EXPECT_EQ(h.m.console.text, "day");
    EXPECT_NE(h.shot().at(640, 700), screen);

    h.key("return");
    h.key("return");
    EXPECT_EQ(h.consoleLines().back(), "Your days: 0");
    h.key("escape");
    h.wait(0.6);
    EXPECT_FALSE(h.m.console.isOpen);
    // The last line entered comes back even though the console is closed.
    h.key("up");
    EXPECT_EQ(h.m.console.text, "day");

    h.m.game.isConsoleUnlock = false;
    h.key("escape");
    h.wait(0.6);
    EXPECT_FALSE(h.m.console.isOpen);
}

TEST(Console, LongOutputIsCutBetweenCharactersAndTheSixteenthLineStartsAfresh) {
    Harness h;
    Console& console = h.m.console;
    console.drop();
    // Fourteen lines and the first 80 x fill fifteen places. The next 80 x would be the sixteenth
    // line, so the console is emptied and begins again with them.
    for (int i = 0; i < 14; ++i) console.pool("line");
    console.pool(std::string(200, 'x'));
    // The letter я takes two bytes, the 80th and the 81st. A cut at 80 would split it, so the
    // piece ends after 79.
    console.pool(std::string(79, 'y') + "яz");
    EXPECT_THAT(h.consoleLines(), ElementsAre(std::string(80, 'x'), std::string(40, 'x'), std::string(79, 'y'), "яz"));

    console.openConsole();
    // Here я arrives in one piece with the a and is kept, so a single backspace has to remove both
    // of its bytes.
    h.app.textinput("aя");
    h.key("backspace");
    EXPECT_EQ(console.text, "a");
}

TEST(Console, CommandsAnswerAndTakeEffect) {
    Harness h({.seed = 77});
    h.m.roster.current().day = 3;
    // The order matters: greenmode and modonly switch back on their second call, and mods and
    // modonly answer differently once modloader has been switched on. A word after freecam that is
    // no number switches the camera and leaves the speed at 12.5.
    converse(h, {
                    {"  version me", {"v. 1.1 release"}},
                    {"HELP", {"unknown command"}},
                    {"  ", {"unknown command"}},
                    {"ls", {"unknown command"}},
                    {"music", {" does not exist"}},
                    {"music crossing", {"crossing does not exist"}},
                    {"music tail", {"tail is playing..."}},
                    {"music  oil sunset", {"oil sunset is playing..."}},
                    {"trail", {"Current Trail: "}},
                    {"news", {"Connection failed. The server is currently on a coffee break. *surp-surp*"}},
                    {"mapdebug", {"Map debug: true"}},
                    {"greenmode", {"Nightvision activated! You can see in the dark!"}},
                    {"greenmode", {"Nightvision deactivated!"}},
                    {"freecam 12.5", {"Freecam speed: 12.5"}},
                    {"freecam fast", {"Freecam: true"}},
                    {"botnet", {"Botnet mutator status: true"}},
                    {"seed", {"Your current seed: 77"}},
                    {"platform", {"Your current platform: Linux"}},
                    {"day", {"Your days: 3"}},
                    {"mods", {"Mods: Modloader is disabled"}},
                    {"modonly", {"To activate this option start kavrel7 + modloader"}},
                    {"modloader refresh", {"[modloader]: true", "[modloader]: restart the game to change params"}},
                    {"mods", {"Mods: "}},
                    {"modonly", {"Now all enemies are mod-exclusive"}},
                    {"modonly", {"Now all mods are mixed with the default enemies"}},
                    {"clear", {}},
                });
    EXPECT_TRUE(h.m.map.isMapDebug);
    EXPECT_EQ(h.m.map.freeCamSpeed, 12.5);
    EXPECT_TRUE(h.m.mutators.isOn("botnet"));
    // Starting a track ends the one before it, so tail no longer plays.
    EXPECT_EQ(h.m.audio.playing(), TrackName("oil sunset"));
    EXPECT_FALSE(h.m.audio.track("tail").isPlaying());
    converse(h, {{"stopmusic", {"music is stopped"}}});
    EXPECT_FALSE(h.m.audio.playing());

    EXPECT_THAT(joined(command(h, "musiclist")), AllOf(StartsWith("tail, geiger, "), EndsWith(", component, ")));
    EXPECT_EQ(std::ranges::count(joined(command(h, "help")), ','), 20);

    // Starting from fullscreen makes the first switch answer false.
    h.platform.window.setFullscreen(true);
    converse(h, {{"fullscreen", {"Fullscreen: false"}}, {"fullscreen", {"Fullscreen: true"}}});
    EXPECT_FALSE(h.platform.hasQuit());
    command(h, "exit");
    EXPECT_TRUE(h.platform.hasQuit());
}

TEST(Console, ThePuzzleIsSolvedByReadingTheObserversFile) {
    Harness h;
    EXPECT_THAT(command(h, "ctf"), ElementsAre(_, _, "To start try: help"));
    EXPECT_EQ(h.m.console.cursor, "kctf7 >>");
    // Inside the puzzle the console's usual commands are refused, and a file can be read only from
    // the directory that holds it: observer.txt gets the usage line at the root, and its text in
    // /characters.
    converse(h, {
                    {"help", {"help, info, ls, cd, cat, pass, ctf, clear, exit"}},
                    {"music tail", {"Try help. To leave ctf type: exit"}},
                    {"ctf 3", {"You need to finish CTF to use this cmd."}},
                    {"pass", {"Wrong flag. Keep digging."}},
                    {"ls", {"characters", "files"}},
                    {"cat observer.txt", {"usage: cat [filename.txt] "}},
                    {"cd /", {"/ doesn't exist"}},
                    {"cd files", {"moved to /files"}},
                    {"cat flag.txt", {"i supposed to be a flag, but im not"}},
                    {"cd ..", {"moved to /"}},
                    {"cd characters", {"moved to /characters"}},
                    {"ls", {"predator.txt", "observer.txt"}},
                    {"cat flag.txt", {"flag.txt doesn't exist"}},
                });
    const std::string key = command(h, "cat observer.txt").at(0);
    EXPECT_THAT(key, MatchesRegex("[A-Z2-7]{40}"));
    // Without a key in the settings, another seed gives another key.
    EXPECT_NE(key, Harness({.seed = 2}).m.console.ctf.ctfKey);

    // From here to the end there may be just two sounds, so passing again, leaving and coming back
    // add none.
    h.sounds.clear();
    EXPECT_THAT(command(h, "pass " + key), ElementsAre("Congrats! You passed a CTF!"));
    converse(h, {{"pass again", {"You already passed a CTF!"}}, {"exit", {"Goodbye!"}}});
    EXPECT_FALSE(h.platform.hasQuit());
    command(h, "ctf");
    // Coming back starts at the root again, not in /characters, and the puzzle stays solved, so
    // ctf now takes a number.
    converse(h, {{"ls", {"characters", "files"}},
                 {"ctf", {"Type ctf [number]"}},
                 {"ctf 3", {"3 playing..."}},
                 {"ctf 1e30", {"1e+30 playing..."}}});
    EXPECT_THAT(h.sounds, ElementsAre("ctf", "item"));
}

TEST(Settings, AMalformedVariableGetsOneWarningAndItsDefault) {
    const auto read = [](const char* server, const char* autopass, const std::string& key, Lines& warnings) {
        // The last argument lets a later call replace the value of an earlier one.
        setenv("KAVREL7_SERVER", server, 1);
        setenv("KAVREL7_AUTOPASS", autopass, 1);
        setenv("KAVREL7_CTF_KEY", key.c_str(), 1);
        return settingsFromEnvironment([&](std::string_view line) { warnings.emplace_back(line); });
    };
    Lines warnings;
    const std::string key(40, 'Z');
    // The slash at the end of the address is dropped, and the zeros of 0042 stay because it is
    // kept as text.
    const Settings good = read("https://scores.test:8443/k7/", "0042", key, warnings);
    EXPECT_THAT(good, FieldsAre("https://scores.test:8443/k7", "0042", key));
    EXPECT_EQ(Harness({.settings = {.ctfKey = key}}).m.console.ctf.ctfKey, key);
    // An empty variable counts as one that is not set: it gives the default without a warning.
    EXPECT_THAT(read("", "", "", warnings), FieldsAre("http://localhost:3030", "", ""));
    EXPECT_THAT(warnings, IsEmpty());

    // In turn: another scheme, no scheme, no host, a space, a port that is no number, and a query.
    for (const char* server :
         {"file:///etc", "localhost:3030", "http://", "http://a b", "http://a:port", "http://a?b"}) {
        warnings.clear();
        EXPECT_THAT(read(server, "12a4", std::string(40, '1'), warnings), FieldsAre("http://localhost:3030", "", ""));
        EXPECT_THAT(warnings, ElementsAre(StartsWith("KAVREL7_SERVER"), StartsWith("KAVREL7_AUTOPASS"),
                                          StartsWith("KAVREL7_CTF_KEY")));
    }
    // The environment outlives this test, so the variables are emptied for the tests that run
    // after it in the same process.
    read("", "", "", warnings);
}

}  // namespace
}  // namespace k7
