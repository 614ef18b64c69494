#pragma once

#include <string>
#include <string_view>

#include "frame/modules.hpp"

namespace k7 {

/// How far the console's capture-the-flag puzzle has got. None of it is saved.
struct Ctf {
    static constexpr std::size_t keyLength = 40;
    static constexpr std::string_view keyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

    /// Without a key, one is drawn.
    Ctf(const Modules& m, std::string key);

    std::string ctfKey;
    bool ctfMode = false, isFinishedCTF = false;
    std::string currentDirectory = "/";
};

}  // namespace k7
