#pragma once

#include <algorithm>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "support/walker.hpp"
#include "world/actionBox.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/npc.hpp"
#include "world/worldMap.hpp"

namespace k7 {

/// A new game on the map, with short cuts to any place.
class MapFixture : public testing::Test {
protected:
    /// A cell of the yard with open floor all around.
    static constexpr Vec2 openCell{2816, 1280};

    explicit MapFixture(const HarnessOptions& options = {}) : h(options) {
        h.waitUntil([&] { return m.game.gamestate != "intro"; });
        h.show("gamemap");
        h.waitForScreen("gamemap");
    }

    /// Puts the avatar into the first zone with that tag.
    void standIn(std::string_view tag) {
        const Goal isInside = touching(m.actionBox.getActionBoxByTag(tag)->box);
        const Rect box = m.actionBox.getActionBoxByTag(tag)->box;
        for (double y = std::floor(box.y + box.h); y > box.y - 128; y -= 8) {
            for (double x = box.x - 96; x < box.x + box.w; x += 8) {
                if (isInside({x, y + 4}) && floor.isFree({x, y})) return m.explorer.moveTo({x, y});
            }
        }
        throw std::runtime_error("no room in " + std::string(tag));
    }

    /// Presses the action control in that zone, free of charge.
    void press(std::string_view tag) {
        m.actionBox.getActionBoxByTag(tag)->pay.reset();
        standIn(tag);
        h.sounds.clear();
        h.click(control::action);
    }

    void carry(CollectableTag tag) { m.explorer.carryTag = tag; }
    std::string_view hands() const { return m.explorer.carryTag ? m.explorer.carryTag->view() : ""; }

    /// Drops a thing on the cell with that corner, from its left.
    void drop(CollectableTag tag, Vec2 cell) {
        carry(tag);
        m.explorer.moveTo({cell.x + 64 - 256, cell.y + 64});
        m.explorer.directionCarryX = 1;
        h.sounds.clear();
        h.click(control::carry);
    }

    static std::vector<std::string> thingsOn(const Modules& game, Vec2 cell) {
        std::vector<std::string> tags;
        for (const auto& [tag, at] : game.collectable.getAllCollectables()) {
            if (at == cell) tags.push_back(tag.str());
        }
        return tags;
    }

    Vec2 fuelCell(std::size_t index) const { return m.map.exploreMap.objects("fuel")[index].box.corner(); }
    MapNpc& person(NpcKind kind) { return *std::ranges::find(m.npc.allNpcs, kind, &MapNpc::tag); }
    std::string said() const { return m.game.dialogManager.isOpen() ? m.game.dialogManager.activeDialog()->text : ""; }
    /// The seconds until the avatar may move again.
    double heldFor() {
        return h.waitUntil([&] { return m.explorer.isMove; });
    }
    void leaveForHub() {
        h.clickButton("back");
        h.waitForScreen("upgradeScreen");
    }

    Harness h;
    Modules& m = h.m;
    Floor floor{m, 16};
};

}  // namespace k7
