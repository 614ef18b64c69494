#pragma once

#include <vector>

#include "frame/modules.hpp"
#include "frame/name.hpp"

namespace k7 {

struct MarkerKind {
    std::string_view tag, file, description;
};

// clang-format off
inline constexpr MarkerKind allMarkers[] = {
    {.tag = "green", .file = "green_marker", .description = "tasty or bitter"},
    {.tag = "default", .file = "default_marker", .description = "+5 to damage"},
    {.tag = "pure", .file = "pure_marker", .description = "randomly -50% hp"},
    {.tag = "ruby", .file = "ruby_marker", .description = "live or death"},
    {.tag = "limy", .file = "emerald_marker", .description = "supply effect"},
    {.tag = "diamond", .file = "diamond_marker", .description = "health bonus"},
};
// clang-format on
using MarkerTag = Name<allMarkers>;

/// The gamble that the "ctf" mutator offers before every fifth enemy.
class Marker : public Module {
public:
    explicit Marker(Modules& modules);

    /// Three markers wait for the player's pick.
    bool isOffering() const;

    /// This run's picks, in order.
    std::vector<MarkerTag> pickedMarkers;
    const ByName<MarkerTag, Image> res;
};

}  // namespace k7
