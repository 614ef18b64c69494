/*
 * Holds the console's ordinary commands: a table pairs each word with a handler, and the console
 * looks the typed word up in it and passes on the rest of the line. Handlers change or read state
 * in other modules through m and answer by pooling lines. Those without a use for the argument
 * leave it unnamed. The ctf command switches the console to a second table, after which these
 * words are no longer looked up until that mode ends.
 */
#include "extras/commands.hpp"

#include <fmt/format.h>

#include <vector>

#include "battle/player/mutators.hpp"
#include "battle/player/roster.hpp"
#include "extras/console.hpp"
#include "extras/modloader.hpp"
#include "extras/rest.hpp"
#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"
#include "world/trail.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

// Joins one text field of all entries with ", "; an empty list gives an empty string. The words
// are views into the entries, so the field must be text that the entry itself holds and not
// something computed on the way.
template <class List, class Field>
std::string joined(const List& list, Field field) {
    std::vector<std::string_view> words;
    for (const auto& entry : list) words.push_back(entry.*field);
    return fmt::to_string(fmt::join(words, ", "));
}

// Returns the new value, so callers can toggle and word their answer in one expression.
bool flip(bool& flag) {
    return flag = !flag;
}

void cmd_help(Modules& m, std::string_view) {
    // Goes through allCommands() because the table is defined further down and itself contains
    // this handler.
    listCommands(m, allCommands());
}

void cmd_version(Modules& m, std::string_view) {
    m.console.pool(Game::version, palette::greyGreen);
}

void cmd_music(Modules& m, std::string_view title) {
    const auto song = TrackName::find(title);
    // A track can be found and still be refused: indices from songCount up are not offered as
    // music, which matches the span that cmd_musiclist prints.
    if (!song || song->index() >= songCount) return m.console.pool(fmt::format("{} does not exist", title));
    // Stopping has to come first, or it would silence the song just started.
    m.audio.stopAll();
    m.audio.playMusic(*song);
    m.console.pool(fmt::format("{} is playing...", title), palette::greyGreen);
}

void cmd_musiclist(Modules& m, std::string_view) {
    m.console.pool(joined(std::span(tracks, songCount), &Track::tag) + ", ", palette::greyGreen);
}

void cmd_stopmusic(Modules& m, std::string_view) {
    m.audio.stopAll();
    m.console.pool("music is stopped", palette::greyGreen);
}

void cmd_ctf(Modules& m, std::string_view) {
    // From the next line typed, Console::run searches the capture-the-flag table. The output is
    // emptied before the banner so that its rows stand together at the top.
    m.console.ctf.ctfMode = true;
    m.console.cursor = "kctf7 >>";
    m.console.drop();
    for (const char* line : {"█▄▀ █▀▀ ▀█▀ █▀▀ ▀▀█", "█ █ █▄▄  █  █▀    █", "To start try: help"}) {
        m.console.pool(line, palette::terracotta);
    }
}

void cmd_mods(Modules& m, std::string_view) {
    const std::string list = m.game.isModLoader ? joined(m.modloader.modTabs, &ModTab::title) : "Modloader is disabled";
    m.console.pool("Mods: " + list, palette::paleBlue);
}

void cmd_modloader(Modules& m, std::string_view argument) {
    // Refreshing needs the loader to be on. Any other argument, or "refresh" while it is off,
    // falls through to the toggle below.
    if (m.game.isModLoader && argument == "refresh") {
        m.console.pool("[modloader]: refreshing...", palette::paleBlue);
        return m.modloader.load();
    }
    // Flipped before saveData, so that the save sees the new value.
    flip(m.game.isModLoader);
    m.data.saveData();
    m.console.pool(fmt::format("[modloader]: {}", m.game.isModLoader), palette::paleBlue);
    m.console.pool("[modloader]: restart the game to change params", palette::paleBlue);
}

void cmd_modonly(Modules& m, std::string_view) {
    // Without the loader the flag keeps its value; only the hint is shown.
    if (!m.game.isModLoader) {
        return m.console.pool("To activate this option start kavrel7 + modloader", palette::terracotta);
    }
    m.console.pool(flip(m.game.isModOnly) ? "Now all enemies are mod-exclusive"
                                          : "Now all mods are mixed with the default enemies",
                   palette::greyGreen);
}

void cmd_trail(Modules& m, std::string_view) {
    m.console.pool(fmt::format("Current Trail: {}", m.trail.title()), palette::terracotta);
}

void cmd_news(Modules& m, std::string_view) {
    const std::string& title = m.rest.getNewsTitle();
    m.console.pool(title.empty() ? "Connection failed. The server is currently on a coffee break. *surp-surp*" : title);
}

void cmd_mapdebug(Modules& m, std::string_view) {
    m.console.pool(fmt::format("Map debug: {}", flip(m.map.isMapDebug)), palette::terracotta);
}

void cmd_greenmode(Modules& m, std::string_view) {
    m.audio.playSound("nv");
    m.console.pool(flip(m.game.isGreenMode) ? "Nightvision activated! You can see in the dark!"
                                            : "Nightvision deactivated!");
}

void cmd_freecam(Modules& m, std::string_view argument) {
    // A number sets the speed and leaves the camera's state alone, while anything else, including
    // no argument, toggles it: "freecam 5" changes the speed, "freecam" switches.
    if (const auto speed = parseNumber(argument)) {
        m.map.freeCamSpeed = *speed;
        m.console.pool("Freecam speed: " + num(*speed), palette::terracotta);
    } else {
        m.console.pool(fmt::format("Freecam: {}", m.map.toggleFreeCam()), palette::greyGreen);
    }
}

void cmd_botnet(Modules& m, std::string_view) {
    m.console.pool(fmt::format("Botnet mutator status: {}", m.mutators.toggle("botnet")));
}

void cmd_seed(Modules& m, std::string_view) {
    m.console.pool(fmt::format("Your current seed: {}", m.game.seed));
}

void cmd_platform(Modules& m, std::string_view) {
    m.console.pool("Your current platform: " + m.platform.os);
}

void cmd_day(Modules& m, std::string_view) {
    m.console.pool("Your days: " + num(m.roster.current().day));
}

// Searched from the top by exact word, so words must be unique and case matters. The two lambdas
// capture nothing, which is what lets them convert to the plain function pointer in Command.
constexpr Command commands[] = {
    {"help", cmd_help},
    {"version", cmd_version},
    {"clear", cmd_clear},
    {"music", cmd_music},
    {"musiclist", cmd_musiclist},
    {"stopmusic", cmd_stopmusic},
    {"ctf", cmd_ctf},
    {"mods", cmd_mods},
    {"modloader", cmd_modloader},
    {"modonly", cmd_modonly},
    {"trail", cmd_trail},
    {"news", cmd_news},
    {"mapdebug", cmd_mapdebug},
    {"greenmode", cmd_greenmode},
    {"freecam", cmd_freecam},
    {"botnet", cmd_botnet},
    {"seed", cmd_seed},
    {"platform", cmd_platform},
    {"day", cmd_day},
    {"fullscreen", [](Modules& m, std::string_view) { m.console.cmd_fullscreen(); }},
    {"exit", [](Modules& m, std::string_view) { m.platform.quit(); }},
};

}  // namespace

// The span points at a table with static storage, so it stays valid for the whole run.
Commands allCommands() {
    return commands;
}

void listCommands(Modules& m, Commands list) {
    m.console.pool(joined(list, &Command::word), palette::greyGreen);
}

// Outside the unnamed namespace because the capture-the-flag table uses it too.
void cmd_clear(Modules& m, std::string_view) {
    m.console.drop();
}

}  // namespace k7
