/*
 * Walks the avatar about the map with key presses and clicks alone. Floor finds a path to a goal,
 * headFor() steers to each of its points in turn, and the errands are built from walking, using a
 * zone, dropping and taking.
 */
#include "support/walker.hpp"

#include <algorithm>
#include <cmath>

#include "world/actionBox.hpp"
#include "world/explorer.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

/// A point counts as reached from this near, since a key moves the avatar a whole frame's way.
constexpr double tolerance = 16;
/// How far from its last point the avatar may come to rest.
constexpr double overshoot = 22;

constexpr Vec2 leftMat{2816, 1280}, rightMat{3200, 1280}, rubbishHeap{3840, 1792};

}  // namespace

Walker::Walker(Harness& harness) : h(harness), floor_(h.m, tolerance) {}

void Walker::setKey(std::string_view name, bool isDown) {
    // Sends a key event only on a change, as headFor() asks again on every check.
    if (h.platform.input.isKeyDown(name) != isDown) isDown ? h.keyDown(name) : h.keyUp(name);
}

// Steers both axes at once. The check that finds the avatar within 16 px on both has also released
// all four keys.
void Walker::headFor(Vec2 point) {
    h.waitUntil(
        [&] {
            const double dx = point.x - h.m.explorer.explorerX, dy = point.y - h.m.explorer.explorerY;
            setKey("a", dx < -tolerance);
            setKey("d", dx > tolerance);
            setKey("w", dy < -tolerance);
            setKey("s", dy > tolerance);
            return std::abs(dx) <= tolerance && std::abs(dy) <= tolerance;
        },
        2);
}

void Walker::walkUntil(const Goal& goal) {
    // The avatar may rest 22 px off the path's last point, so the goal must hold at all four
    // corners around it. For walkTo(), whose limit is 48, the path thus ends within 26 px of the
    // target.
    const auto path = floor_.path(h.m.explorer.position(), [&](Vec2 p) {
        return goal({p.x - overshoot, p.y - overshoot}) && goal({p.x + overshoot, p.y + overshoot}) &&
               goal({p.x - overshoot, p.y + overshoot}) && goal({p.x + overshoot, p.y - overshoot});
    });
    if (path.empty()) throw std::runtime_error("the walker finds no way");
    for (const Vec2 point : path) headFor(point);
    h.step();
}

void Walker::walkTo(Vec2 point) {
    walkUntil([point](Vec2 p) { return std::abs(p.x - point.x) < 48 && std::abs(p.y - point.y) < 48; });
}

void Walker::walkToZone(std::string_view tag) {
    std::vector<Goal> places;
    for (const Zone& zone : h.m.actionBox.allActionBoxes) {
        if (zone.tag == tag) places.push_back(touching(zone.box));
    }
    walkUntil([&](Vec2 p) { return std::ranges::any_of(places, [p](const Goal& isIn) { return isIn(p); }); });
}

void Walker::use(std::string_view tag) {
    walkToZone(tag);
    h.click(control::action);
}

// Stops about 256 px left of the cell's centre, then taps "d" for one frame so that his last move
// is towards it before he drops.
void Walker::dropOn(Vec2 cell) {
    const Vec2 centre = squareAt(cell).centre();
    walkTo({centre.x - 256, centre.y});
    h.hold("d", Harness::frameTime);
    h.step();
    h.click(control::carry);
}

void Walker::takeFrom(Vec2 cell) {
    walkUntil(touching(squareAt(cell)));
    h.click(control::takeItem);
}

void Walker::emptyHands() {
    if (h.m.explorer.carryTag) dropOn(rubbishHeap);
}

// Returns at once if the thing is already held. Otherwise it empties the hands before each press,
// so a wrong find lands on the rubbish heap, and gives up after ten presses.
void Walker::fetch(std::string_view tag, CollectableTag thing) {
    for (int tries = 0; !h.m.explorer.isCarryByTag(thing); ++tries) {
        if (tries == 10) throw std::runtime_error("no " + thing.str() + " at " + std::string(tag));
        emptyHands();
        use(tag);
    }
}

// The order matters: both mats must hold their polymer before the two are joined, and the bottle
// needs its oil before the metal is added.
void Walker::refuel() {
    h.waitUntil([&] { return h.m.explorer.isMove; });
    for (const Vec2 mat : {leftMat, rightMat}) {
        fetch("gather mineral", "mineral");
        dropOn(mat);
        fetch("stick depot", "stick");
        dropOn(mat);
        fetch("gather mineral", "mineral");
        dropOn(mat);
    }
    // A polymer lies on each mat, and the two make a bottle.
    takeFrom(rightMat);
    dropOn(leftMat);
    takeFrom(leftMat);
    use("oil dispenser");
    dropOn(leftMat);
    fetch("metal mine", "metal");
    dropOn(leftMat);
    takeFrom(leftMat);
    use("loader");
    h.waitUntil([&] { return h.m.explorer.isMove; });
}

}  // namespace k7
