#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/table.hpp"

namespace k7 {
class Platform;
}

namespace k7::arcade {

class Player;
class ShopItems;

/// The player's flags and counts, each with its key in the save.
std::vector<std::pair<const char*, bool&>> savedFlags(Player& player);
std::vector<std::pair<const char*, int&>> savedCounts(Player& player);

/// The arcade game's own save file.
class Data {
public:
    Data(Platform& platform, Player& player, const ShopItems& shopItems)
        : platform_(platform), player_(player), shopItems_(shopItems) {}

    /// Sets `loaded`. A file that cannot be read is moved aside, and never written over.
    void loadGame();
    /// Cheap when nothing has changed, so it may be called on every frame.
    void saveGame();
    void deleteSave();

    /// Null without a readable save.
    TablePtr loaded;

private:
    std::string content() const;

    Platform& platform_;
    Player& player_;
    const ShopItems& shopItems_;
    CycleBreaker cycles_;
    std::string onDisk_;
    bool mayWrite_ = true, hasWarned_ = false;
};

}  // namespace k7::arcade
