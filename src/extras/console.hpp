#pragma once

#include <string>
#include <vector>

#include "extras/ctf.hpp"
#include "frame/modules.hpp"
#include "frame/palette.hpp"
#include "platform/tween.hpp"

namespace k7 {

struct Settings;

struct ConsoleLine {
    std::string text;
    Color color;
};

/// The drop-down console.
class Console : public Module {
public:
    Console(Modules& modules, const Settings& settings);

    /// Escape, Return, Backspace and Up.
    void keypressed(std::string_view key);
    void textinput(std::string_view typed);
    void draw() const;

    /// Slides the console in or out, and counts it as open or closed from this moment on.
    void openConsole();
    /// Adds output.
    void pool(std::string_view output, Color color = palette::cream);
    /// Adds lines that belong together. When they do not fit below what is shown, the output is emptied first, so that
    /// as many of them as the console holds are seen together.
    void poolTogether(const std::vector<ConsoleLine>& lines);
    /// How many of the console's rows a text takes.
    static std::size_t rowsOf(std::string_view output);
    static constexpr std::size_t maxLines = 15;
    void drop() { cmdpool.clear(); }
    /// Switches between fullscreen and a window, and says so.
    void cmd_fullscreen();

    bool isOpen = false;
    std::vector<ConsoleLine> cmdpool;
    /// The line being typed, and the prompt before it.
    std::string text, cursor = "> ";
    Ctf ctf;

private:
    /// Towards the state that `isOpen` is not in.
    Tween slide();
    void run(std::string_view line);

    double h_ = 0;
    std::string previousCommand_;
};

/// Whether the typed text holds a character that the console and the login form accept.
bool isLatinCharacter(std::string_view text);

}  // namespace k7
