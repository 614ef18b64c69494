#pragma once

#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "frame/name.hpp"
#include "platform/animation.hpp"
#include "world/mapDelay.hpp"

namespace k7 {

/// In the order of the rows of their sheet.
inline constexpr std::string_view npcKinds[] = {"loader", "operator", "hacker",     "drone",  "pawnman",
                                                "james",  "golfer",   "enthusiast", "bandit", "impulse"};
using NpcKind = Name<npcKinds>;

struct MapNpc {
    NpcKind tag;
    Vec2 at;
    /// It is not drawn, but still stands in the way and answers.
    bool isDead = false;
    /// A mark floats above it until it is first spoken to.
    bool isGuide = true;
};

/// The people of the map.
class Npc : public Module {
public:
    explicit Npc(Modules& modules);

    /// The kind of a random person of the map.
    NpcKind randomKind();

    /// Holds the avatar and shows a dialogue box, in place of any that is open. The box closes itself.
    void talk(std::string_view title, std::string text, double seconds, std::function<void()> completion = {},
              std::optional<MapExit> exit = {});
    /// The same box on another screen, whose caller closes it, so that nothing waits for it on the map.
    void talkOffMap(std::string_view title, std::string text);

    void update(double dt);
    void draw() const;

    ByName<NpcKind, Animation> anims;
    std::vector<MapNpc> allNpcs;

private:
    Image guide_mark_ = m.texture("guide_mark");
    /// The number of the talk whose box is the one on show.
    int latestTalk_ = 0;
};

}  // namespace k7
