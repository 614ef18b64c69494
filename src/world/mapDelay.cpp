/*
 * Counts down the map's timed tasks and performs the change of screen that one of them asks for. A
 * finished task runs its completion, then leaves its exit in exit_, which update acts on once no
 * remaining task holds the avatar. Cutting tasks short completes them early and drops the exit
 * instead.
 */
#include "world/mapDelay.hpp"

#include <algorithm>
#include <utility>

#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "world/explorer.hpp"
#include "world/worldMap.hpp"

namespace k7 {

void MapDelay::schedule(MapTask task) {
    tasks_.push_back(std::move(task));
    holdOrReleaseAvatar();
}

void MapDelay::waitCallback(MapTask task) {
    m.platform.print("waitCallback is started!!!");
    m.platform.print(task.completion ? "Callback function passed" : "No callback function provided");
    // The wrapper keeps its own copy of the seconds, because the task's field has been counted
    // down by the time this prints.
    task.completion = [this, seconds = task.seconds, completion = std::move(task.completion)] {
        m.platform.print("Timer finished after " + num(seconds) + " seconds");
        if (!completion) return;
        completion();
        m.platform.print("waitCallback called callback()");
    };
    schedule(std::move(task));
}

void MapDelay::update(double dt) {
    if (tasks_.empty() && !exit_) return;
    for (MapTask& task : tasks_) task.seconds -= dt;
    // Sixty steps of 1/60 must make a second, whichever way they are rounded.
    complete([](const MapTask& task) { return task.seconds < 1e-9; });
    if (exit_ && !isHolding()) tryExit();
    holdOrReleaseAvatar();
}

void MapDelay::complete(bool (*isOver)(const MapTask&)) {
    // A completion may schedule more, so the search starts anew after each.
    for (auto over = std::ranges::find_if(tasks_, isOver); over != tasks_.end();
         over = std::ranges::find_if(tasks_, isOver)) {
        // The task leaves the vector before its completion runs, since a completion that schedules
        // another may reallocate tasks_ and invalidate the iterator.
        const MapTask task = std::move(*over);
        tasks_.erase(over);
        if (task.completion) task.completion();
        if (task.exit) exit_ = task.exit;
    }
}

void MapDelay::tryExit() {
    isSwitching_ = m.game.screenChange(exit_->screen, [this] {
        isSwitching_ = false;
        holdOrReleaseAvatar();
    });
    if (!isSwitching_) return;
    if (exit_->onLeaving) exit_->onLeaving();
    exit_.reset();
}

void MapDelay::cutShort(bool (*isOver)(const MapTask&)) {
    complete(isOver);
    // Reset comes after complete, which may just have stored the exit of a task it ended.
    exit_.reset();
    holdOrReleaseAvatar();
}

void MapDelay::leave() {
    cutShort([](const MapTask& task) { return !task.waitsForReturn; });
}

void MapDelay::settle() {
    cutShort([](const MapTask&) { return true; });
}

bool MapDelay::isHolding() const {
    return std::ranges::any_of(tasks_, &MapTask::holdsAvatar);
}

void MapDelay::holdOrReleaseAvatar() {
    m.explorer.isMove = !isHolding() && !exit_ && !isSwitching_ && !m.map.isFreeCam();
}

}  // namespace k7
