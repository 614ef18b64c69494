#pragma once

#include "frame/modules.hpp"

namespace k7 {

struct Settings;

/// The client of the leaderboard and news service.
class Rest : public Module {
public:
    Rest(Modules& modules, const Settings& settings);

    /// Forgets the leaderboard and fetches it again, in the background.
    void createThread();
    /// Takes in whatever has arrived; never waits.
    void update();
};

}  // namespace k7
