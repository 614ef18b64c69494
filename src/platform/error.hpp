#pragma once

#include <stdexcept>

namespace k7 {

/// Something that the program cannot do without: a display, an asset. The message is one line for the player.
struct PlatformError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace k7
