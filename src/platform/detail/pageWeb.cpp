/*
 * Joins the game to the script of its web page, in both directions. Calls from the game go through
 * small JavaScript functions that look for an optional hook on Module and fall back to zero, false
 * or nothing when it is absent. The other way, the page calls the two exported functions at the
 * end, which turn on-screen typing into SDL events and queue them like real input.
 */
#include "platform/detail/page.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>

namespace k7::page {
namespace {

// clang-format off
EM_JS(bool, pointerIsCoarse, (), {
    return typeof matchMedia == "function" && matchMedia("(pointer: coarse)").matches;
});

// The page measures in CSS pixels: a canvas 800 wide at a ratio of 1.5 has 1200 device pixels.
EM_JS(double, canvasWidth, (), {
    const canvas = Module.canvas;
    return canvas && canvas.getBoundingClientRect ? canvas.getBoundingClientRect().width * devicePixelRatio : 0;
});

EM_JS(double, canvasHeight, (), {
    const canvas = Module.canvas;
    return canvas && canvas.getBoundingClientRect ? canvas.getBoundingClientRect().height * devicePixelRatio : 0;
});

// While a request is pending, this reports the state asked for, so that a caller does not ask
// again on seeing the old one.
EM_JS(bool, fullscreenNow, (), {
    if (Module.fullscreenAsked !== undefined) return Module.fullscreenAsked;
    return typeof document != "undefined" && !!document.fullscreenElement;
});

// The answer comes later; until then the state asked for is the one reported.
EM_JS(void, askFullscreen, (bool on), {
    if (typeof document == "undefined" || !document.documentElement.requestFullscreen) return;
    if (on == !!document.fullscreenElement) return;
    Module.fullscreenAsked = on;
    const asked = on ? document.documentElement.requestFullscreen({navigationUI: "hide"}) : document.exitFullscreen();
    asked.catch(() => {}).finally(() => { Module.fullscreenAsked = undefined; });
});

EM_JS(void, keyboard, (), {
    if (Module.showKeyboard) Module.showKeyboard();
});

EM_JS(bool, savesTaken, (), {
    return !!Module.savesTaken;
});

EM_JS(void, showLine, (const char* line), {
    if (Module.tell) Module.tell(UTF8ToString(line));
});

EM_JS(void, showText, (const char* name), {
    if (Module.notify) Module.notify(UTF8ToString(name));
});

EM_JS(void, giveText, (const char* name, const char* lang, const char* text), {
    if (Module.addText) Module.addText(UTF8ToString(name), UTF8ToString(lang), UTF8ToString(text));
});

EM_JS(void, useLanguage, (const char* lang), {
    if (Module.setLanguage) Module.setLanguage(UTF8ToString(lang));
});

// The length of a setting in bytes, or -1 for none; then it is copied in.
EM_JS(int, settingSize, (const char* name), {
    const value = (Module.settings || {})[UTF8ToString(name)];
    return typeof value == "string" ? lengthBytesUTF8(value) : -1;
});

// The size counts the closing zero. settingSize must have found a string first, as nothing here
// checks for one.
EM_JS(void, copySetting, (const char* name, char* into, int size), {
    stringToUTF8(Module.settings[UTF8ToString(name)], into, size);
});

EM_JS(void, keep, (), {
    if (Module.keepSaves) Module.keepSaves();
});
// clang-format on

}  // namespace

bool hasCoarsePointer() {
    return pointerIsCoarse();
}

Vec2 canvasPixels() {
    // A fractional pixel ratio gives fractions, which are rounded to whole pixels.
    return {std::round(canvasWidth()), std::round(canvasHeight())};
}

bool isFullscreen() {
    return fullscreenNow();
}

// A refusal is swallowed; isFullscreen then goes back to what the document says.
void setFullscreen(bool on) {
    askFullscreen(on);
}

void showKeyboard() {
    keyboard();
}

bool areSavesTaken() {
    return savesTaken();
}

void tell(const std::string& line) {
    showLine(line.c_str());
}

void keepSaves() {
    keep();
}

void notify(const std::string& name) {
    showText(name.c_str());
}

void addText(const std::string& name, const std::string& lang, const std::string& text) {
    giveText(name.c_str(), lang.c_str(), text.c_str());
}

void setLanguage(const std::string& lang) {
    useLanguage(lang.c_str());
}

std::optional<std::string> setting(const std::string& name) {
    const int size = settingSize(name.c_str());
    // A setting that is an empty string has size 0 and is returned as such; only -1 means that
    // there is none.
    if (size < 0) return {};
    // stringToUTF8 also writes a closing zero. A setting of 5 bytes needs room for 6, and the
    // resize below drops the extra one.
    std::string value(static_cast<std::size_t>(size) + 1, '\0');
    copySetting(name.c_str(), value.data(), size + 1);
    value.resize(static_cast<std::size_t>(size));
    return value;
}

}  // namespace k7::page

namespace {

void push(const SDL_Event& event) {
    // SDL takes a pointer that it may write through, hence the copy. The queue keeps its own, so
    // this one may go.
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

}  // namespace

/// The on-screen keyboard's text, from the page: it does not come as key presses.
extern "C" EMSCRIPTEN_KEEPALIVE void kavrel7_typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds a fixed array: longer text is cut to fit and still ends in a zero.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    push(event);
}

/// The on-screen keyboard's Backspace and Return, from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void kavrel7_key(int isReturn) {
    // Zeroed, so that no modifier key or repeat is reported.
    SDL_Event event{};
    event.key.keysym.sym = isReturn ? SDLK_RETURN : SDLK_BACKSPACE;
    event.key.keysym.scancode = isReturn ? SDL_SCANCODE_RETURN : SDL_SCANCODE_BACKSPACE;
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    push(event);
    // The press is followed by its release, or the key would seem to be held down.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    push(event);
}
