#pragma once

#include "frame/modules.hpp"
#include "frame/name.hpp"
#include "platform/animation.hpp"

namespace k7 {

/// In the order of the rows of their sheet.
inline constexpr std::string_view npcKinds[] = {"loader", "operator", "hacker",     "drone",  "pawnman",
                                                "james",  "golfer",   "enthusiast", "bandit", "impulse"};
using NpcKind = Name<npcKinds>;

/// The people of the map.
class Npc : public Module {
public:
    explicit Npc(Modules& modules);

    /// The kind of a random person of the map.
    NpcKind randomKind();

    ByName<NpcKind, Animation> anims;
};

}  // namespace k7
