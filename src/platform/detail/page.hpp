#pragma once

#include <optional>
#include <string>

#include "platform/geometry.hpp"

/// What the game asks of the web page that it runs in. The page's script (index.html) offers some of it; where it
/// does not, as in a test run by Node, each call says no or does nothing.
namespace k7::page {

/// Whether the main pointer is a finger rather than a mouse.
bool hasCoarsePointer();
/// The canvas's size on the page in the device's own pixels; nothing (zero) where there is no page.
Vec2 canvasPixels();
bool isFullscreen();
/// The browser's full screen; it may come a moment later, or be refused.
void setFullscreen(bool on);
/// Brings up the on-screen keyboard, whose letters arrive as typed text.
void showKeyboard();
/// Whether the saves are held by another tab of the game on the same site.
bool areSavesTaken();
/// A line for the player, shown over the game.
void tell(const std::string& line);
/// Shows one of the page's own texts (addText) over the game, in the game's language.
void notify(const std::string& name);
void addText(const std::string& name, const std::string& lang, const std::string& text);
void setLanguage(const std::string& lang);
/// A value of the settings file that the host put beside the page; nothing where it has none.
std::optional<std::string> setting(const std::string& name);
/// Puts what changed in the save folder into the browser's lasting storage, as soon as it can.
void keepSaves();

}  // namespace k7::page
