/*
 * Keeps the things that lie on the map's grid, from laying them down to crafting, taking and
 * burning them. createCollectable snaps a thing to a cell, offers it to a person there, and only
 * then looks for room, crafts and stores it. Crafting and the fuel tests compare corners for exact
 * equality, so they rely on that snapping. The list begins with things read from the map, and a
 * saved list replaces it.
 */
#include "world/collectable.hpp"

#include <algorithm>

#include "battle/player/roster.hpp"
#include "platform/random.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"
#include "services/saveValues.hpp"
#include "world/explorer.hpp"
#include "world/npc.hpp"
#include "world/recipes.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

/// Whether the thing is what this fuel cell is meant for.
bool suits(const MapObject& fuelCell, CollectableTag tag) {
    // A cell is marked with its product or its fuel: the banana cell wants a barrel. The answer
    // only decides a sound in createCollectable, as liesAsFuel accepts the thing on any fuel cell.
    const std::string kind = fuelCell.text("tag");
    return (kind == "banana" && tag == "barrel") || (kind == "filament" && tag == "filament");
}

}  // namespace

Collectable::Collectable(Modules& modules)
    : Module(modules), images([&](CollectableTag tag) { return m.texture("collectable", tag.view()); }) {
    for (const MapObject& object : m.map.exploreMap.objects("collectable")) {
        const auto tag = CollectableTag::find(object.text("tag"));
        const Rect cell = cellUnder(object.box.centre());
        // Of the things drawn on the map only oil and mineral are laid out, and only where the
        // cell is clear of walls.
        if (tag && (*tag == "oil" || *tag == "mineral") && !m.map.touchesWall(cell)) {
            allCollectables_.push_back({*tag, cell.corner()});
        }
    }
    for (const MapObject& fuelCell : m.map.exploreMap.objects("fuel")) m.map.exploreWorld.newStatic(fuelCell.box);
}

void Collectable::createCollectable(CollectableTag tag, Vec2 point) {
    const Rect cell = cellUnder(point);
    // This must come before the test for a free cell, because a person makes the cell count as
    // taken. If it is taken, the thing stays in the hands unless the person used it up.
    npcConnect(tag, cell);
    if (!isFreeCell(cell)) return;

    m.explorer.removeCarry();
    m.audio.playSound("perc");
    // Crafting comes before the new thing joins the list, so it cannot meet itself. It may remove
    // things from the cell, and the fuel test below then sees the product.
    const MapCollectable item{craftOn(cell.corner(), tag), cell.corner()};
    for (const MapObject& fuelCell : m.map.exploreMap.objects("fuel")) {
        if (fuelCell.box.corner() == item.at && suits(fuelCell, item.tag)) m.audio.playSound("drone1", 0.5);
    }
    allCollectables_.push_back(item);
}

// Only two things affect a person, and both are used up. With others the hands stay as they are.
void Collectable::npcConnect(CollectableTag tag, Rect cell) {
    for (MapNpc& person : m.npc.allNpcs) {
        if (!collision(cell, squareAt(person.at))) continue;
        if (tag == "massacre3") {
            m.audio.stopAll();
            m.audio.playSound("ctf");
            m.explorer.removeCarry();
            person.isDead = true;
        } else if (tag == "flower") {
            m.audio.playSound("upgrade", 0.5);
            m.explorer.removeCarry();
            m.npc.talk("flower", "For me? Thank you! It hardly smells of diesel at all.", 4);
        }
    }
}

// Things already on the cell do not count, since the new one may be crafted with them.
bool Collectable::isFreeCell(Rect cell) const {
    const auto isInTheWay = [cell](const MapNpc& person) { return collision(cell, squareAt(person.at)); };
    return !m.map.touchesWall(cell) && std::ranges::none_of(m.npc.allNpcs, isInTheWay);
}

// Goes through the list once. Things passed over before a product was made are not tried again
// with it, and without any match the tag comes back unchanged.
CollectableTag Collectable::craftOn(Vec2 corner, CollectableTag tag) {
    // Each product goes on to meet the next thing on the cell.
    for (auto item = allCollectables_.begin(); item != allCollectables_.end();) {
        const auto product = item->at == corner ? craft(item->tag, tag) : std::nullopt;
        if (!product) {
            ++item;
            continue;
        }
        tag = *product;
        m.audio.playSound("mut", 0.7);
        item = allCollectables_.erase(item);
    }
    return tag;
}

// The thing that has been in the list longest wins. The index is good only until the list changes,
// so take should follow directly.
std::optional<std::size_t> Collectable::collectableTakeId() const {
    if (m.explorer.carryTag || m.roster.current().isBagFull()) return std::nullopt;
    for (std::size_t i = 0; i < allCollectables_.size(); ++i) {
        if (collision(m.explorer.testBox(), box(allCollectables_[i]))) return i;
    }
    return std::nullopt;
}

void Collectable::take(std::size_t index) {
    m.explorer.carryTag = allCollectables_[index].tag;
    m.audio.playSound("armed1", 0.2);
    allCollectables_.erase(allCollectables_.begin() + index);
}

void Collectable::pick(CollectableTag tag) {
    m.explorer.equipCollectable(tag);
    m.hint.createImageHint("", images[tag], 50, at({m.explorer.explorerX + 64, m.explorer.explorerY}));
}

CollectableTag Collectable::getRandomCollectable() {
    std::vector<CollectableTag> common;
    for (const CollectableTag tag : CollectableTag::all()) {
        // A rarity of exactly 0.1 is left out. The choice is also kept in routerGood.
        if (tag->rarity > 0.1) common.push_back(tag);
    }
    return routerGood.emplace(m.random.pick(common));
}

bool Collectable::liesAsFuel(const MapCollectable& item, CollectableTag tag) const {
    const auto isUnderIt = [&](const MapObject& fuelCell) { return fuelCell.box.corner() == item.at; };
    return item.tag == tag && std::ranges::any_of(m.map.exploreMap.objects("fuel"), isUnderIt);
}

bool Collectable::isFuel(CollectableTag tag) const {
    return std::ranges::any_of(allCollectables_, [&](const MapCollectable& item) { return liesAsFuel(item, tag); });
}

void Collectable::removeFuelFromCell(CollectableTag tag) {
    // All matching things on fuel cells burn together: two barrels give two sounds but pay for one
    // conversion.
    auto burnt = std::erase_if(allCollectables_, [&](const MapCollectable& item) { return liesAsFuel(item, tag); });
    while (burnt-- > 0) m.audio.playSound("perc", 0.5);
}

void Collectable::draw() const {
    // Later things are drawn over earlier ones, and the crates over both.
    for (const auto& [tag, at] : allCollectables_) m.graphics.draw(images[tag], at.x, at.y);
    crates.draw();
}

void Collectable::save(Table& datafile) const {
    const auto record = [this](const MapCollectable& item) {
        const auto [x, y, w, h] = box(item);
        return Table::make({{"tag", item.tag.view()}, {"x", x}, {"y", y}, {"w", w}, {"h", h}});
    };
    datafile.set("allCollectable", listOf(allCollectables_, record));
}

void Collectable::restore(const Table& datafile) {
    const Value saved = datafile["allCollectable"];
    // Without a saved list the things from the map stay, while an empty saved list clears them.
    if (!saved.table()) return;
    const Vec2 size = m.map.exploreMap.size();
    allCollectables_.clear();
    for (const Value& record : saved.list()) {
        const auto tag = savedName<CollectableTag>(record["tag"]);
        const auto x = record["x"].number(), y = record["y"].number();
        // Records with an unknown tag, a missing coordinate or a place off the map are dropped.
        // The saved width and height are not read, because the size is fixed.
        if (tag && x && y && collision(squareAt({*x, *y}), {0, 0, size.x, size.y})) {
            allCollectables_.push_back({*tag, {*x, *y}});
        }
    }
}

}  // namespace k7
