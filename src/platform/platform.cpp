#include "platform/platform.hpp"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/detail/events.hpp"
#include "platform/http.hpp"
#include "platform/strings.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/detail/page.hpp"
#endif

namespace k7 {
namespace {

using Clock = std::chrono::steady_clock;
using Kind = InputEvent::Kind;

std::string keyName(const SDL_Keysym& key) {
    // On a Cyrillic layout the letter keys go by their places, so that "w" still walks.
    std::string name = key.sym < 128 ? SDL_GetKeyName(key.sym) : SDL_GetScancodeName(key.scancode);
    for (char& c : name) c = static_cast<char>(SDL_tolower(c));
    return name;
}

}  // namespace

std::optional<InputEvent> translate(const SDL_Event& event) {
    const auto point = [](double x, double y) { return Vec2{x, y}; };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return InputEvent{.kind = Kind::mouseMoved, .at = point(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = event.button.button;
            return InputEvent{.kind = event.button.state == SDL_PRESSED ? Kind::mousePressed : Kind::mouseReleased,
                              .at = point(event.button.x, event.button.y),
                              .button = button == SDL_BUTTON_RIGHT    ? 2
                                        : button == SDL_BUTTON_MIDDLE ? 3
                                                                      : button};
        }
        case SDL_MOUSEWHEEL:
            return InputEvent{.kind = Kind::wheel, .at = point(event.wheel.x, event.wheel.y)};
        case SDL_KEYDOWN:
            if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) return {};
            return InputEvent{.kind = Kind::keyPressed, .text = keyName(event.key.keysym)};
        case SDL_KEYUP:
            return InputEvent{.kind = Kind::keyReleased, .text = keyName(event.key.keysym)};
        case SDL_TEXTINPUT:
            return InputEvent{.kind = Kind::text, .text = event.text.text};
        default:
            return {};
    }
}

namespace {

/// A closed pipe or a full disk is no reason to stop the game, so a failure is passed over.
void writeLine(std::FILE* stream, std::string_view line) {
    const std::string text = fmt::format("{}\n", line);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

std::string systemName() {
    const std::string name = SDL_GetPlatform();
    return name == "Mac OS X" ? "OS X" : name;
}

Pointer mainPointer(std::string_view os) {
    if (os == "Windows" || os == "Linux" || os == "OS X") return Pointer::mouse;
    if (os == "Android") return Pointer::finger;
#ifdef __EMSCRIPTEN__
    // A browser runs on any device: its main pointer tells a phone from a computer.
    if (os == systemName()) return page::hasCoarsePointer() ? Pointer::finger : Pointer::mouse;
#endif
    return Pointer::other;
}

// The line may carry an option or a path as they were given, which must not steer the terminal either.
void tellWhyNotStarted(std::string_view line, [[maybe_unused]] std::string_view pageText) {
    const std::string shown = printable(line);
    writeLine(stderr, shown);
#ifdef _WIN32
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "kavrel7", shown.c_str(), nullptr);
#elif defined(__EMSCRIPTEN__)
    pageText.empty() ? page::tell(shown) : page::notify(std::string(pageText));
#endif
}

void givePageTexts([[maybe_unused]] std::span<const PageText> texts) {
#ifdef __EMSCRIPTEN__
    for (const PageText& text : texts) {
        page::addText(std::string(text.name), std::string(text.lang), std::string(text.text));
    }
#endif
}

void tellPageLanguage([[maybe_unused]] std::string_view lang) {
#ifdef __EMSCRIPTEN__
    page::setLanguage(std::string(lang));
#endif
}

std::optional<std::string> readSetting(const char* name) {
#ifdef __EMSCRIPTEN__
    // The other settings would be anyone's to read in a file that the site hands out.
    if (std::string_view(name) != "KAVREL7_SERVER") return {};
    const std::string server = page::setting("server").value_or("");
    // What is no address counts as none: the player's own machine is no place to look for the host's service.
    if (!server.empty() && !isBaseAddress(server)) {
        writeLine(stderr, R"(settings.json: "server" is ignored: it must be an http:// or https:// address)");
        return "";
    }
    return server;
#else
    const char* given = std::getenv(name);
    if (!given || !*given) return {};
    return given;
#endif
}

std::optional<int> batteryPercent() {
    thread_local Clock::time_point staleAt;
    thread_local int percent = -1;
    if (Clock::now() >= staleAt) {
        staleAt = Clock::now() + std::chrono::seconds(5);
        SDL_GetPowerInfo(nullptr, &percent);
    }
    return percent >= 0 ? std::optional(percent) : std::nullopt;
}

Platform::Platform(const PlatformConfig& config)
    : os(config.os),
      pointer(mainPointer(os)),
      assetRoot(config.assetRoot),
      window(config.window, assetRoot),
      graphics(window, assetRoot, static_cast<int>(config.canvas.x), static_cast<int>(config.canvas.y)),
      mixer(config.sound, assetRoot),
      saves(config.saveFolder) {
#ifndef _WIN32
    // Otherwise a line printed into a closed pipe would end the program, just before a save.
    std::signal(SIGPIPE, SIG_IGN);
    // A closed terminal ends the game as SIGTERM does: by the quit path, where SDL turns it into a quit event, so that
    // a save still being written is finished. Where SDL leaves signals alone, SIGTERM ends the program at once, as
    // SIGHUP did.
    std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
#endif
#ifdef __EMSCRIPTEN__
    // A page's files live in memory; the browser's storage keeps them, all changes of a sync together or none.
    saves.onWritten = page::keepSaves;
    saves.onMovedAside = [] { page::notify("save set aside"); };
#endif
}

Platform::~Platform() = default;

void Platform::deliver(Program& program, const InputEvent& event) {
    input.apply(event);
    if (event.kind == Kind::mousePressed) program.mousepressed(event.at, event.button);
    if (event.kind == Kind::wheel && event.at.y != 0) program.wheelmoved(event.at.y);
    if (event.kind == Kind::keyPressed) program.keypressed(event.text);
    if (event.kind == Kind::text) program.textinput(event.text);
}

void Platform::step(Program& program, double dt) {
    time_ += dt;
    saves.deliver();
    mixer.update();
    program.update(dt);
}

CanvasFit Platform::fit() const {
    return fitCanvas(graphics.canvasSize(), window.size());
}

// Lines may carry text from the network, a mod or a save, which must not steer the terminal.
void Platform::print(std::string_view line) const {
    const std::string shown = printable(line);
    onPrint ? onPrint(shown) : writeLine(stdout, shown);
}

void Platform::warn(std::string_view line) const {
    const std::string shown = printable(line);
    onWarn ? onWarn(shown) : writeLine(stderr, shown);
}

}  // namespace k7
