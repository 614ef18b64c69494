/*
 * Lays points 32 px apart over the explore map and finds ways between them. The constructor marks
 * once which points leave room for the avatar's body; flood() and path() then share one
 * breadth-first search that only reads those marks. Points are numbered row by row, so a step down
 * adds columns_ to the number.
 */
#include "support/floor.hpp"

#include <algorithm>
#include <cmath>

#include "world/explorer.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

constexpr double spacing = 32;

}  // namespace

Goal touching(Rect box) {
    return [box](Vec2 centre) { return collision(squareAt(centre), box); };
}

Floor::Floor(const Modules& m, double clearance)
    : columns_(m.map.exploreMap.size().x / spacing),
      rows_(m.map.exploreMap.size().y / spacing),
      isFree_(columns_ * rows_, true) {
    // Growing each obstacle by half the body plus the clearance turns the test of a whole body
    // into the test of its centre.
    const Vec2 reach{Explorer::bodySize.x / 2 + clearance, Explorer::bodySize.y / 2 + clearance};
    for (const char* layer : {"walls", "npc", "fuel"}) {
        for (const auto& [box, properties] : m.map.exploreMap.objects(layer)) {
            // The first column strictly inside the grown box. With an edge at 84 it is 3 (96 px);
            // with an edge at exactly 96 it is 4, so a body that just touches stays free. The
            // maximum with 0 serves boxes that reach over the map's border.
            const int left = std::max(0.0, std::floor((box.x - reach.x) / spacing) + 1);
            const int top = std::max(0.0, std::floor((box.y - reach.y) / spacing) + 1);
            for (int row = top; row < rows_ && row * spacing < box.y + box.h + reach.y; ++row) {
                for (int column = left; column < columns_ && column * spacing < box.x + box.w + reach.x; ++column) {
                    isFree_[row * columns_ + column] = false;
                }
            }
        }
    }
}

int Floor::nodeAt(Vec2 point) const {
    // Rounds to the nearest grid point: {79, 50} gives column 2 and row 2. The result is not
    // checked here, so isFree() needs a point on the map.
    return std::lround(point.y / spacing) * columns_ + std::lround(point.x / spacing);
}

Vec2 Floor::pointOf(int node) const {
    // Both operations on the node are done in whole numbers before the scaling. With 10 columns,
    // node 23 is column 3 and row 2, at {96, 64}.
    return {node % columns_ * spacing, node / columns_ * spacing};
}

Floor::Search Floor::search(Vec2 from, const Goal& goal) const {
    // In cameFrom, -1 means not reached yet, and a start names itself.
    Search result{.order = {}, .cameFrom = std::vector<int>(isFree_.size(), -1), .found = {}};
    const auto visit = [&](int node, int previous) {
        if (node < 0 || node >= std::ssize(isFree_) || !isFree_[node] || result.cameFrom[node] >= 0) return;
        result.cameFrom[node] = previous;
        result.order.push_back(node);
    };
    // The avatar may stand nearer to a wall than the clearance allows, so the points around it are starts too.
    for (const int down : {0, -1, 1}) {
        for (const int right : {0, -1, 1}) {
            const int start = nodeAt(from) + down * columns_ + right;
            visit(start, start);
        }
    }
    // order is the queue as well as the result. It grows during the loop, hence the index, and
    // since nearer points come first, the first to meet the goal is the one with the fewest steps.
    for (std::size_t next = 0; next < result.order.size() && !result.found; ++next) {
        const int node = result.order[next];
        if (goal(pointOf(node))) result.found = node;
        for (const int step : {-1, 1, -columns_, columns_}) visit(node + step, node);
    }
    return result;
}

std::vector<Vec2> Floor::flood(Vec2 from) const {
    std::vector<Vec2> points;
    const Search everywhere = search(from, [](Vec2) { return false; });
    for (const int node : everywhere.order) points.push_back(pointOf(node));
    return points;
}

std::vector<Vec2> Floor::path(Vec2 from, const Goal& goal) const {
    const Search result = search(from, goal);
    if (!result.found) return {};
    std::vector<Vec2> points{pointOf(*result.found)};
    // Goes back from the goal to the start, known by naming itself, so the points are turned round
    // afterwards.
    for (int node = *result.found; result.cameFrom[node] != node; node = result.cameFrom[node]) {
        points.push_back(pointOf(result.cameFrom[node]));
    }
    std::ranges::reverse(points);
    return points;
}

}  // namespace k7
