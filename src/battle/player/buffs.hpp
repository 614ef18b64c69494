#pragma once

#include <functional>
#include <vector>

#include "frame/modules.hpp"
#include "frame/name.hpp"

namespace k7 {

inline constexpr std::string_view buffTags[] = {"poison", "dizziness", "heart", "bounty", "armor", "dd", "supply"};
using BuffTag = Name<buffTags>;

struct Buff {
    BuffTag tag;
    int moves;
    /// Runs once a move.
    std::function<void()> callback;
    /// Runs when it ends, if given.
    std::function<void()> inversedCallback = {};
};

/// Effects on the battle avatar that last a number of turns.
class Buffs : public Module {
public:
    explicit Buffs(Modules& modules);

    /// A buff that is active already only gains the moves.
    void createBuff(Buff buff);
    /// The tick at the end of a turn.
    void buffActivate();
    void removeAllBuffs();
    bool isContainBuffByTag(BuffTag tag) const;
    /// A column of icons from that corner down.
    void draw(Vec2 corner, double alpha) const;

    std::vector<Buff> allBuffs;
    const ByName<BuffTag, Image> buffIcons;
};

}  // namespace k7
