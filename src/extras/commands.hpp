#pragma once

#include <span>
#include <string_view>

#include "frame/modules.hpp"

namespace k7 {

/// A word that the console knows. Its handler gets the rest of the line.
struct Command {
    std::string_view word;
    void (*handler)(Modules& m, std::string_view argument);
};
using Commands = std::span<const Command>;

Commands allCommands();
/// These take their place in capture-the-flag mode.
Commands allCtfCommands();

void listCommands(Modules& m, Commands commands);
void cmd_clear(Modules& m, std::string_view);

}  // namespace k7
