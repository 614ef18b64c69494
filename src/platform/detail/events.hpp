#pragma once

#include <SDL.h>

#include <optional>

#include "platform/input.hpp"

namespace k7 {

/// The game's input from one of SDL's events, if it is one that the game takes.
std::optional<InputEvent> translate(const SDL_Event& event);

}  // namespace k7
