#pragma once

#include "frame/name.hpp"

namespace k7 {

struct HatType {
    /// Its title.
    std::string_view tag;
    std::string_view file;
    /// A "limited edition".
    bool rare = false;
    /// One that is worn low on the head is raised by this much in a cell, so that it stays inside.
    double iconLift = 0;
};

inline constexpr HatType allHats[] = {
    {.tag = "cap", .file = "cap"},
    {.tag = "glasses", .file = "glasses", .iconLift = 24},
    {.tag = "pelmbrook", .file = "pelmbrook"},
    {.tag = "ears", .file = "ears"},
    {.tag = "hair", .file = "hair", .iconLift = 20},
    {.tag = "palette", .file = "palette"},
    {.tag = "golden", .file = "golden"},
    {.tag = "white", .file = "white"},
    {.tag = "cylinder", .file = "cylinder"},
    {.tag = "ball", .file = "ball"},
    {.tag = "tube", .file = "tube"},
    {.tag = "boat", .file = "boat"},
    {.tag = "night vision", .file = "night_vision", .iconLift = 16},
    {.tag = "punkk", .file = "punk"},
    {.tag = "build", .file = "build", .rare = true},
};
using HatTag = Name<allHats>;

}  // namespace k7
