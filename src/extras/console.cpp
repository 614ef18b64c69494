/*
 * Runs the drop-down console: it edits the typed line, splits it into a word and an argument,
 * calls the matching handler and keeps the output rows. Keys and typed text change `text`; Return
 * moves it to previousCommand_ and runs it from there. Output enters through pool, which cuts it
 * into rows and never lets cmdpool grow past maxLines. Drawing follows the sliding height h_, with
 * text shown once the panel is fully down.
 */
#include "extras/console.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "extras/commands.hpp"
#include "extras/settings.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"

namespace k7 {
namespace {

constexpr double dest_h = win_h;
constexpr std::size_t maxLineBytes = 80;
constexpr std::string_view linePrefix = "[sh-7]:  ";

std::string_view withoutLeadingBlanks(std::string_view text) {
    // The search gives npos for text that is empty or all blanks, and substr would throw on that;
    // min turns it into an empty result.
    return text.substr(std::min(text.find_first_not_of(blanks), text.size()));
}

}  // namespace

bool isLatinCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        return isLetterOrDigit(c) || std::string_view(" \"'.=[]()+_:/-").find(c) != std::string::npos;
    });
}

Console::Console(Modules& modules, const Settings& settings) : Module(modules), ctf(modules, settings.ctfKey) {}

// Reads isOpen as the state being left, so callers must change the flag after this call, not
// before.
Tween Console::slide() {
    m.platform.window.startTextInput();
    return m.game.uiFluxGroup.to(0.5, {{h_, isOpen ? 0 : dest_h}});
}

void Console::openConsole() {
    slide();
    isOpen = !isOpen;
}

void Console::keypressed(std::string_view key) {
    if (key == "escape" && m.game.isConsoleUnlock) {
        // The flag changes when the slide completes. The target is fixed at the key press, so a
        // second Escape during the slide aims for the same state.
        slide().oncomplete([this, opens = !isOpen] { isOpen = opens; });
    } else if (key == "backspace" && isOpen) {
        utf8PopBack(text);
    } else if (key == "return" && isOpen && !text.empty()) {
        // The line is emptied before the handler runs. The handler's argument is a view into
        // previousCommand_, which must therefore not change during the run.
        previousCommand_ = std::exchange(text, {});
        run(previousCommand_);
    } else if (key == "up") {
        text = previousCommand_;
    }
}

void Console::textinput(std::string_view typed) {
    if (isLatinCharacter(typed)) text += typed;
}

void Console::run(std::string_view line) {
    line = withoutLeadingBlanks(line);
    // "  cd  files" gives the word "cd" and the argument "files". A line of blanks gives an empty
    // word, which matches no command.
    const std::string_view word = line.substr(0, line.find_first_of(blanks));
    const Commands commands = ctf.ctfMode ? allCtfCommands() : allCommands();
    if (const auto found = std::ranges::find(commands, word, &Command::word); found != commands.end()) {
        found->handler(m, withoutLeadingBlanks(line.substr(word.size())));
    } else {
        pool(ctf.ctfMode ? "Try help. To leave ctf type: exit" : "unknown command");
    }
}

void Console::pool(std::string_view output, Color color) {
    // Runs at least once, so empty output still takes a row; 200 ASCII bytes take three, of 80, 80
    // and 40. A full console is emptied, not scrolled, so output must not be a view into cmdpool.
    // rowsOf has to split in the same way.
    do {
        std::string line(utf8Fit(output, maxLineBytes));
        output.remove_prefix(line.size());
        // A line break would write over the next line.
        std::ranges::replace(line, '\n', ' ');
        if (cmdpool.size() == maxLines) drop();
        cmdpool.push_back({std::move(line), color});
    } while (!output.empty());
}

std::size_t Console::rowsOf(std::string_view output) {
    std::size_t rows = 0;
    do {
        output.remove_prefix(utf8Fit(output, maxLineBytes).size());
        ++rows;
    } while (!output.empty());
    return rows;
}

void Console::poolTogether(const std::vector<ConsoleLine>& lines) {
    std::size_t rows = 0;
    for (const ConsoleLine& line : lines) rows += rowsOf(line.text);
    // With 12 rows shown, 4 more exceed the 3 free ones. The unsigned subtraction relies on
    // cmdpool never exceeding maxLines.
    if (rows > maxLines - cmdpool.size()) drop();
    for (const ConsoleLine& line : lines) pool(line.text, line.color);
}

void Console::cmd_fullscreen() {
    Window& window = m.platform.window;
    window.setFullscreen(!window.isFullscreen());
    pool(fmt::format("Fullscreen: {}", window.isFullscreen()));
}

void Console::draw() const {
    if (h_ > 0) m.graphics.fillRect({0, 0, win_w, h_}, palette::plum.withAlpha(0.9));
    if (!isOpen || h_ != dest_h) return;

    double y = 64;
    for (const ConsoleLine& line : cmdpool) {
        // Rows run from y 94 to 514 for the fifteenth, which keeps them above the prompt at 600.
        m.text.drawPlainText(std::string(linePrefix) + line.text, 64, y += 30, {Face::console, line.color});
    }
    m.text.drawPlainText(cursor + " " + text, 64, 600, {Face::console, white});
}

}  // namespace k7
