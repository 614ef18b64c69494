/*
 * Keeps the timed effects on the avatar in one list and ticks them. createBuff adds an entry or
 * extends the one with the same tag, buffActivate spends one move per entry and retires those with
 * none left, and removeAllBuffs ends them all at once.
 */
#include "battle/player/buffs.hpp"

#include <algorithm>

#include "battle/player/player.hpp"
#include "platform/platform.hpp"

namespace k7 {

Buffs::Buffs(Modules& modules)
    : Module(modules),
      buffIcons([&](BuffTag tag) { return m.texture("buffs", tag == "poison" ? "poisonBuff" : tag.view()); }) {}

void Buffs::createBuff(Buff buff) {
    if (const auto active = std::ranges::find(allBuffs, buff.tag, &Buff::tag); active != allBuffs.end()) {
        // The running buff keeps its own callbacks; those of the new one are dropped.
        active->moves += buff.moves;
    } else {
        allBuffs.push_back(std::move(buff));
    }
}

void Buffs::buffActivate() {
    if (!m.player.isAlive()) return;
    // By index and on a copy, so that an action may start another buff.
    for (std::size_t i = 0; i < allBuffs.size();) {
        const Buff buff = allBuffs[i];
        if (buff.moves > 0) {
            // A buff of 2 moves acts on two ticks; the third finds 0, erases it and runs its
            // ending.
            --allBuffs[i++].moves;
            buff.callback();
        } else {
            allBuffs.erase(allBuffs.begin() + i);
            if (buff.inversedCallback) buff.inversedCallback();
        }
    }
}

void Buffs::removeAllBuffs() {
    int position = 0;
    // The list is emptied first, so an ending callback that starts a buff adds to the new list,
    // not to the one being walked.
    for (const Buff& buff : std::exchange(allBuffs, {})) {
        if (buff.inversedCallback) buff.inversedCallback();
        m.platform.print("buff: " + std::to_string(++position));
    }
}

bool Buffs::isContainBuffByTag(BuffTag tag) const {
    return std::ranges::find(allBuffs, tag, &Buff::tag) != allBuffs.end();
}

void Buffs::draw(Vec2 corner, double alpha) const {
    for (const Buff& buff : allBuffs) {
        m.graphics.draw(buffIcons[buff.tag], corner.x, corner.y, {.color = white.withAlpha(alpha)});
        corner.y += 64;
    }
}

}  // namespace k7
