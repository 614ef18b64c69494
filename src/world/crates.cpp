/*
 * Sets crates down on the map, swaps one thing at a time between a crate and the avatar's hands,
 * and picks empty crates up again. A crate lives in two places, the list here and an action zone
 * of the same title, and the thing inside is the zone's texture. Setting down adds both and
 * lifting removes both, so each listed crate can be looked up by title without a check.
 */
#include "world/crates.hpp"

#include <algorithm>
#include <utility>

#include "services/audio.hpp"
#include "world/actionBox.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/worldMap.hpp"

namespace k7 {

void Crates::createCrate(Vec2 point) {
    const Rect cell = cellUnder(point);
    if (!m.collectable.isFreeCell(cell)) return;
    m.explorer.removeCarry();
    m.audio.playSound("perc");

    // The title links the crate to its zone, so it must be unique. The counter only goes up: a
    // crate lifted as "crate #1" can come back as "crate #2".
    const std::string title = "crate #" + std::to_string(crateCounter_++);
    cratesOnMap_.push_back({title, cell.corner(), m.map.exploreWorld.newStatic(cell)});
    // The zone lies one cell back towards the avatar, because the crate's own cell is solid. A
    // drop to the right (1) puts it on the left.
    const Vec2 avatarSide{cell.centre().x - cellSize * m.explorer.directionCarryX, cell.centre().y};
    m.actionBox.newActionBox({.tag = title, .desc = "put your stuff there", .box = squareAt(avatarSide)},
                             [this, title] { storeOrHandBack(title); });
}

void Crates::storeOrHandBack(const std::string& title) {
    // The lock is taken before the hands are looked at, so a press that moves nothing also starts
    // the pause of 0.2 seconds.
    if (!std::exchange(isCanTake_, false)) return;
    m.collectable.collectableTimer.waitCallback(
        {.seconds = 0.2, .completion = [this] { isCanTake_ = true; }, .holdsAvatar = false});

    Zone& zone = *m.actionBox.getActionBoxByTag(title);
    // Both full or both empty leaves nothing to move. Past this line exactly one side holds a
    // thing, so the swap either stores or hands back.
    if (zone.texture.has_value() == m.explorer.carryTag.has_value()) return;
    std::swap(zone.texture, m.explorer.carryTag);
    zone.desc = zone.texture ? (*zone.texture)->title : "empty";
    m.audio.playSound("armed1", 0.3);
}

bool Crates::canLift() const {
    const Zone* zone = m.actionBox.zoneUnderAvatar();
    return zone && !zone->texture && !m.explorer.carryTag &&
           std::ranges::find(cratesOnMap_, zone->tag, &Crate::title) != cratesOnMap_.end();
}

// Call it only when canLift() holds, since neither the zone nor the search result is checked. The
// erase comes last because it invalidates `crate`, whose title is still needed to remove the zone.
void Crates::lift() {
    const auto crate = std::ranges::find(cratesOnMap_, m.actionBox.zoneUnderAvatar()->tag, &Crate::title);
    m.audio.playSound("blop", 0.3);
    m.explorer.carryTag = CollectableTag("crate");
    crate->collider.destroy();
    m.actionBox.removeActionBoxByTag(crate->title);
    cratesOnMap_.erase(crate);
}

void Crates::draw() const {
    for (const Crate& crate : cratesOnMap_) m.graphics.draw(m.collectable.images["crate"], crate.at.x, crate.at.y);
}

void Crates::drawDebug() const {
    for (const Crate& crate : cratesOnMap_) {
        m.graphics.strokeRect(cellUnder(m.actionBox.getActionBoxByTag(crate.title)->box.corner()), white, 0, 2);
    }
}

}  // namespace k7
