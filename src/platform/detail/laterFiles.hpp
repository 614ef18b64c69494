#pragma once

#include <string>

/// Files that are not there at the start, but are fetched when they are first needed: a web page's music, which would
/// otherwise keep the player waiting for the game. Everywhere else every file is there from the start.
namespace k7::laterFiles {

/// Whether the file is one that comes later.
bool isLater(const std::string& path);
/// Whether it is there; if not, it is asked for, once, and comes a while later.
bool arrived(const std::string& path);

}  // namespace k7::laterFiles
