#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "platform/graphics.hpp"
#include "platform/input.hpp"
#include "platform/mixer.hpp"
#include "platform/window.hpp"

namespace k7 {

/// What the main loop drives. Pointer positions are window pixels.
class Program {
public:
    virtual ~Program() = default;

    virtual void update(double dt) = 0;
    /// Draws a whole frame, from `beginFrame` to `present`.
    virtual void draw() = 0;
    virtual void mousepressed(Vec2 /*at*/, int /*button*/) {}
    virtual void wheelmoved(double /*steps*/) {}
    virtual void keypressed(std::string_view /*key*/) {}
    virtual void textinput(std::string_view /*text*/) {}
};

/// "Windows", "Linux", "OS X", "Android" or "iOS".
std::string systemName();
/// What the player points with.
enum class Pointer { mouse, finger, other };
/// A mouse on the desktop systems, a finger on Android; in a browser, what the device mainly has.
Pointer mainPointer(std::string_view os);
/// Tells the player why the game cannot start: on stderr, and on Windows, where a game started from its folder has no
/// console, in a message box too. In a browser the page shows it, or in its place the page's own text of the name
/// `pageText` (givePageTexts), in the player's language.
void tellWhyNotStarted(std::string_view line, std::string_view pageText = {});
/// One of the texts that a web page shows of its own, by name, in one language.
struct PageText {
    std::string_view name, lang, text;
};
/// Hands a web page the texts that it shows of its own, over the game: of the browser's storage, of a second tab, of
/// a phone held upright. It shows them in the language of `tellPageLanguage`. Elsewhere this does nothing.
void givePageTexts(std::span<const PageText> texts);
void tellPageLanguage(std::string_view lang);
/// A setting by its variable's name: on a computer the environment's, where an empty one counts as not set. In a
/// browser, what the host of the page wrote in the settings file beside it, since no link may change it: only the
/// leaderboard's address is read from there, and one that the host left out, or that is no address, is empty.
std::optional<std::string> readSetting(const char* name);
/// The charge in percent, when the machine has a battery. Asks the system at most every few seconds.
std::optional<int> batteryPercent();

struct PlatformConfig {
    WindowConfig window;
    Vec2 canvas;
    std::string assetRoot;
    std::string saveFolder;
    SoundOutput sound = SoundOutput::device;
    std::string os = systemName();
};

class Platform {
public:
    /// Throws PlatformError.
    explicit Platform(const PlatformConfig& config);
    ~Platform();

    /// Decodes every picture and sound made so far, on all cores and while the window opens, so that a broken one is
    /// found at start. Throws PlatformError.
    void decodeAssets();
    /// Runs input, update and draw, at most 60 times a second, until the window is closed or `quit` is called.
    void run(Program& program);
    /// The loop's steps, for a caller that keeps the time itself. `step` moves the clock on and updates.
    void deliver(Program& program, const InputEvent& event);
    void step(Program& program, double dt);

    void quit() { hasQuit_ = true; }
    bool hasQuit() const { return hasQuit_; }
    /// Seconds since the start, as of this frame.
    double time() const { return time_; }
    /// The canvas's place in the window as it is now.
    CanvasFit fit() const;

    /// Writes a line to standard output, unless `onPrint` takes it instead.
    void print(std::string_view line) const;
    /// Writes a line to stderr, unless `onWarn` takes it instead.
    void warn(std::string_view line) const;
    std::function<void(std::string_view)> onPrint, onWarn;

    const std::string os;
    const Pointer pointer;
    const std::string assetRoot;
    Window window;
    Graphics graphics;
    Mixer mixer;
    Input input;
    SaveFolder saves;

private:
    double time_ = 0;
    bool hasQuit_ = false;
};

}  // namespace k7
