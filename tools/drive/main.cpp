// Runs the real game offscreen on a simulated clock, one command a line from standard input.
#include <fmt/core.h>

#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "drive/simulation.hpp"
#include "extras/console.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "world/explorer.hpp"

namespace k7 {
namespace {

using Json = nlohmann::ordered_json;

/// Whole numbers are written without a point.
Json jsonNumber(double value) {
    // The bound keeps the cast within the range of long long. 250.0 becomes 250, while 2.5,
    // infinity and NaN fail the test and stay doubles.
    return value == std::floor(value) && std::abs(value) < 1e15 ? Json(static_cast<long long>(value)) : Json(value);
}

Json stateOf(const Modules& m) {
    const Character& character = m.roster.current();
    Json enemy, lines = Json::array();
    // Each pass overwrites the last, so of several enemies the final one in the list is reported,
    // and with none the value stays null.
    for (const auto& live : m.enemy.allEnemies) enemy = {{"name", live->name}, {"health", jsonNumber(live->health)}};
    for (const ConsoleLine& line : m.console.cmdpool) lines.push_back(line.text);
    return {{"screen", m.game.gamestate.view()},
            {"lang", m.game.lang},
            {"character", character.name},
            {"money", jsonNumber(character.money)},
            {"oil", jsonNumber(character.oilCharge)},
            {"day", jsonNumber(character.day)},
            {"health", jsonNumber(m.player.health)},
            {"level", m.player.enemyCounter},
            {"canAttack", m.player.canAttack},
            {"enemy", enemy},
            {"isMove", m.explorer.isMove},
            {"explorerX", jsonNumber(m.explorer.explorerX)},
            {"explorerY", jsonNumber(m.explorer.explorerY)},
            {"carry", m.explorer.carryTag ? Json(m.explorer.carryTag->view()) : Json()},
            {"console", lines}};
}

/// The words of one command, taken from the left.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    std::string_view word() {
        // With no word left the search gives npos, and the min cuts that to the rest's size, since
        // removing more is undefined. From "  key  a" the first call returns "key" and leaves "
        // a".
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r"), rest_.size()));
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" \t\r"));
        rest_.remove_prefix(word.size());
        return word;
    }

    std::string_view name() {
        const std::string_view name = word();
        if (name.empty()) throw std::runtime_error("a name is missing");
        return name;
    }

    double number(double least = -1e9) {
        const auto value = parseNumber(word());
        if (!value || *value < least || *value > 1e9) throw std::runtime_error("a number is missing or out of range");
        return *value;
    }

    /// All that follows the next blank.
    std::string_view text() {
        // The rest still begins with the blank that ended the last word, and just that one is
        // dropped: "type  hi" yields " hi". Emptying rest_ lets the check for leftover words in
        // runCommand pass.
        if (rest_.size() < 2) throw std::runtime_error("a text is missing");
        return std::exchange(rest_, {}).substr(1);
    }

private:
    std::string_view rest_;
};

void runCommand(Simulation& simulation, Modules& m, Words words) {
    const std::string_view command = words.word();
    if (command == "wait") {
        simulation.wait(words.number(0));
    } else if (command == "click") {
        // Items in braces are evaluated from left to right, so the numbers keep the order of the
        // line.
        simulation.click({words.number(), words.number()});
    } else if (command == "wheel") {
        simulation.wheel(static_cast<int>(words.number()));
    } else if (command == "key") {
        simulation.key(words.name());
    } else if (command == "hold") {
        // The name needs its own statement, because call arguments are evaluated in no fixed order
        // and the number could be read first.
        const std::string_view key = words.name();
        simulation.hold(key, words.number(0));
    } else if (command == "type") {
        simulation.type(words.text());
    } else if (command == "screen") {
        const auto screen = Gamestate::find(words.name());
        if (!screen) throw std::runtime_error("there is no such screen");
        m.game.setState(*screen);
    } else if (command == "shot") {
        simulation.shot().savePng(std::string(words.text()));
    } else if (command == "state") {
        // Invalid UTF-8 is replaced, since a strict dump would throw an exception that is no
        // std::runtime_error and would pass the handler in main.
        m.platform.print("state " + stateOf(m).dump(-1, ' ', false, Json::error_handler_t::replace));
        // A piped stdout is buffered in blocks, so without this a reader could wait for the state
        // while holding back its next command.
        std::fflush(stdout);
    } else if (!command.empty()) {
        throw std::runtime_error("there is no such command");
    }
    // This runs after the command: "key a b" delivers a and then throws. A blank line does nothing
    // and passes.
    if (!words.word().empty()) throw std::runtime_error("there are too many words");
}

// Without arguments the seed is 1. Otherwise both words of "--seed N" are required, and the upper
// bound of 1e18 fits in 64 bits.
std::uint64_t seedFrom(const std::vector<std::string_view>& arguments) {
    if (arguments.empty()) return 1;
    const auto seed = arguments.size() == 2 && arguments[0] == "--seed" ? parseNumber(arguments[1]) : std::nullopt;
    if (!seed || *seed < 0 || *seed > 1e18) throw std::runtime_error("usage: kavrel7-drive [--seed N] < COMMANDS");
    return static_cast<std::uint64_t>(*seed);
}

}  // namespace
}  // namespace k7

int main(int argc, char** argv) {
    using namespace k7;
    // Declared outside the try block so that the handler can name the failing command; it is still
    // empty when start-up fails.
    std::string line;
    try {
        const std::uint64_t seed = seedFrom({argv + 1, argv + argc});
        const std::string saveFolder = defaultSaveFolder("kavrel7");
        // Declared before the platform and the app, so it is destroyed after them.
        FolderLock lock;
        if (const auto refused = lock.take(saveFolder)) throw std::runtime_error(*refused);
        Platform platform(offscreenConf(saveFolder));
        App app(platform, seed, settingsFromEnvironment([&](std::string_view warning) { platform.warn(warning); }));
        Simulation simulation(platform, app);
        while (!platform.hasQuit() && std::getline(std::cin, line)) runCommand(simulation, app.modules(), Words(line));
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "kavrel7-drive: {}{}\n", line.empty() ? "" : line + ": ", error.what());
        return 1;
    }
}
