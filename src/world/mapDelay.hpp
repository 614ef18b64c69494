#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/gamestate.hpp"
#include "frame/modules.hpp"

namespace k7 {

/// The switch to another screen with which a talk or a wait ends.
struct MapExit {
    Gamestate screen;
    /// Runs only when the switch really begins, so what it uses up is kept otherwise.
    std::function<void()> onLeaving = {};
};

struct MapTask {
    double seconds;
    /// Runs exactly once, even when the task is cut short.
    std::function<void()> completion = {};
    std::optional<MapExit> exit = {};
    bool holdsAvatar = true;
    /// It stands still while the player is away from the map, where other tasks are cut short.
    bool waitsForReturn = false;
};

/// What the map waits for: talks, converters, banners. Its time passes only while the map shows. Tasks run side by
/// side, and the avatar is held until the last of them is over.
class MapDelay : public Module {
public:
    using Module::Module;

    void schedule(MapTask task);
    /// Schedules a task that is no talk, and traces it on standard output.
    void waitCallback(MapTask task);
    void update(double dt);

    /// The player leaves the map: completes now what does not wait for the return, without any switch.
    void leave();
    /// Completes everything now, without any switch.
    void settle();
    /// Sets `isMove` by the tasks and the free camera.
    void holdOrReleaseAvatar();

private:
    /// Takes out the tasks that are over, and completes them in their order.
    void complete(bool (*isOver)(const MapTask&));
    void cutShort(bool (*isOver)(const MapTask&));
    void tryExit();
    bool isHolding() const;

    std::vector<MapTask> tasks_;
    /// A switch is refused while a hint glides or a fade runs, so it is tried again each frame.
    std::optional<MapExit> exit_;
    bool isSwitching_ = false;
};

}  // namespace k7
