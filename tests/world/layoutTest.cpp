/*
 * Checks the real map for dead ends, unpainted views and overlapping panels, then walks it with
 * the avatar. Layout starts with the spawn's area and tries the action zones from each area found,
 * so a teleport to a new place adds an area to be searched in turn. The tests then ask that list
 * of areas whether a goal can be reached. The Errand tests use the plain fixture and a Walker that
 * really moves the avatar.
 */
#include <cmath>
#include <set>

#include "world/mapFixture.hpp"

namespace k7 {
namespace {

/// The shipped map, flooded from the spawn over its walls and through the game's real teleports.
class Layout : public MapFixture {
protected:
    /// A stretch of floor within which one can walk.
    struct Area {
        Vec2 entry;
        std::vector<Vec2> points;
        /// The areas to which a zone leads that asks for no money and no key.
        std::set<std::size_t> freeExits = {};

        bool has(const Goal& goal) const { return std::ranges::any_of(points, goal); }
    };

    Layout() {
        areaOf(m.map.spawn());
        // The list grows while it is walked, so its size is read anew each time and areas are
        // named by index.
        for (std::size_t area = 0; area < areas.size(); ++area) {
            for (const Zone& zone : m.actionBox.allActionBoxes) follow(zone, area);
        }
    }

    bool isReachable(const Goal& goal) const {
        return std::ranges::any_of(areas, [&](const Area& area) { return area.has(goal); });
    }

    std::vector<Area> areas;

private:
    std::size_t areaOf(Vec2 point) {
        const Rect body{point.x - 64, point.y - 80, 128, 160};
        EXPECT_TRUE(!m.map.touchesWall(body)) << "a wall at " << point.x << ", " << point.y;
        const auto isNear = [point](Vec2 p) { return std::abs(p.x - point.x) <= 48 && std::abs(p.y - point.y) <= 48; };
        const std::size_t known =
            std::ranges::find_if(areas, [&](const Area& area) { return area.has(isNear); }) - areas.begin();
        // When no area matches, known equals the old size, which is the index of the area added
        // here.
        if (known == areas.size()) areas.push_back({point, tight.flood(point)});
        return known;
    }

    void follow(const Zone& zone, std::size_t area) {
        const auto spot = std::ranges::find_if(areas[area].points, touching(zone.box));
        if (spot == areas[area].points.end()) return;
        const Vec2 from = *spot;
        const bool needsKey = zone.tag == "basement";
        // Set anew for each zone, so the key does not stay in the hand for the next one.
        m.explorer.carryTag = needsKey ? CollectableTag::find("basement_key") : std::nullopt;
        m.explorer.moveTo(from);
        // Called directly, so a price does not stand in the way; it only keeps the exit from
        // counting as free below.
        m.actionBox.actionCallbacks.at(zone.tag)();
        h.wait(2);
        m.collectable.collectableTimer.settle();
        h.show("gamemap");

        const Vec2 to = m.explorer.position();
        if (std::hypot(to.x - from.x, to.y - from.y) < 256) return;
        // Found before areas[area] is used, since areaOf may grow the list and move its elements.
        const std::size_t destination = areaOf(to);
        if (!zone.pay && !needsKey) areas[area].freeExits.insert(destination);
    }

    Floor tight{m, 0};
};

TEST_F(Layout, EverythingCanBeReachedAndEveryTeleportHasAFreeWayBack) {
    // Outdoors, the center, the island, gas17, the basement and the cave.
    ASSERT_EQ(areas.size(), 6u);
    for (const Area& area : areas) {
        if (&area == &areas[0]) continue;
        EXPECT_THAT(area.freeExits, testing::Contains(0u)) << "stuck at " << area.entry.x << ", " << area.entry.y;
    }

    for (const auto* zones : {&m.actionBox.allActionBoxes, &m.actionBox.allSignBoxes}) {
        for (const Zone& zone : *zones) EXPECT_TRUE(isReachable(touching(zone.box))) << zone.tag;
    }
    for (const auto& [tag, callback] : m.actionBox.actionCallbacks) {
        EXPECT_TRUE(m.actionBox.getActionBoxByTag(tag)) << "no zone for " << tag;
    }
    for (const auto& [tag, at] : m.collectable.getAllCollectables()) {
        EXPECT_TRUE(isReachable(touching(squareAt(at)))) << tag.view() << " at " << at.x << ", " << at.y;
    }

    for (const NpcKind kind : NpcKind::all()) {
        // Ends the test on a missing person, because person(kind) below would dereference the end
        // of the list.
        ASSERT_EQ(std::ranges::count(m.npc.allNpcs, kind, &MapNpc::tag), 1) << kind.view();
        // The hacker has a sign instead of an action.
        const auto& zones = kind == "hacker" ? m.actionBox.allSignBoxes : m.actionBox.allActionBoxes;
        const auto zone = std::ranges::find(zones, kind.view(), &Zone::tag);
        ASSERT_NE(zone, zones.end()) << kind.view();
        EXPECT_LT(std::hypot(zone->box.x - person(kind).at.x, zone->box.y - person(kind).at.y), 256) << kind.view();
    }
    for (const Vec2 cell : {fuelCell(0), fuelCell(1), Vec2{6528, 1920}}) {
        // A drop lands 256 to the side: from 6336, 1984 it falls on 6592, 1984, which is in the
        // cell with corner 6528, 1920.
        const auto dropsOnIt = [cell](Vec2 p) {
            return cellUnder({p.x - 256, p.y}).corner() == cell || cellUnder({p.x + 256, p.y}).corner() == cell;
        };
        EXPECT_TRUE(m.collectable.isFreeCell(squareAt(cell)) && isReachable(dropsOnIt)) << cell.x << ", " << cell.y;
    }
}

TEST_F(Layout, WhereverOneStandsTheViewIsPaintedAndOnePanelAtMostShows) {
    const TileMap& tiles = m.map.exploreMap;
    std::set<std::string> overlaps;
    std::set<std::pair<int, int>> views;
    for (const Area& area : areas) {
        for (const Vec2 point : area.points) {
            // The camera's middle in cells. It stays at least 1280 from the left edge and 720 from
            // the top, so many points share one view, and the set keeps that view once.
            views.emplace(std::max(point.x, 1280.0) / cellSize,
                          std::clamp(point.y, 720.0, tiles.size().y - 721) / cellSize);
            std::string shown;
            for (const auto* zones : {&m.actionBox.allActionBoxes, &m.actionBox.allSignBoxes}) {
                for (const Zone& zone : *zones) {
                    if (!collision(squareAt(point), zone.box)) continue;
                    // Each further zone that touches the same point is noted with the one before
                    // it.
                    if (!shown.empty()) overlaps.insert(shown + " and " + zone.tag);
                    shown = zone.tag;
                }
            }
        }
    }
    EXPECT_THAT(overlaps, testing::IsEmpty());

    for (const auto& [column, row] : views) {
        // Half a view is 1280 by 720, or 10 by 5.6 cells of 128, so 10 columns and 6 rows to each
        // side cover it.
        for (int y = std::max(row - 6, 0); y <= std::min(row + 6, 95); ++y) {
            for (int x = column - 10; x <= column + 10; ++x) {
                ASSERT_NE(tiles.tileAt("layer1", x, y), 0u) << "cell " << x << ", " << y;
            }
        }
    }
}

using Errand = MapFixture;

TEST_F(Errand, APennilessCharacterWithoutOilRefuelsByKeysAndClicksAndFightsAgain) {
    Character& character = m.roster.current();
    character.oilCharge = 0;
    leaveForHub();
    // Without oil this button leads to the map; with a charge of 5 it leads into the battle, which
    // takes one.
    h.clickButton("go");
    h.waitForScreen("gamemap");

    const double start = m.clock();
    Walker(h).refuel();
    EXPECT_LT(m.clock() - start, 90);
    EXPECT_EQ(character.oilCharge, 5);
    EXPECT_EQ(character.money, 0);
    EXPECT_EQ(h.restart()->m.roster.getLegend("predator").oilCharge, 5);

    leaveForHub();
    h.clickButton("go");
    h.waitUntil([&] { return m.game.gamestate == "gamefield"; });
    EXPECT_EQ(character.oilCharge, 4);
}

TEST_F(Errand, TheAvatarReallyFitsThroughToEveryOutdoorZone) {
    const std::vector<Vec2> outdoors = floor.flood(m.map.spawn());
    Walker walker(h);
    int visited = 0;
    for (const Zone& zone : m.actionBox.allActionBoxes) {
        if (std::ranges::none_of(outdoors, touching(zone.box))) continue;
        SCOPED_TRACE(zone.tag);
        walker.walkUntil(touching(zone.box));
        // Compared by address, so another zone that overlaps this one would not pass.
        EXPECT_EQ(m.actionBox.zoneUnderAvatar(), &zone);
        ++visited;
    }
    // Keeps the test from passing with nearly every zone skipped.
    EXPECT_GE(visited, 25);
}

}  // namespace
}  // namespace k7
