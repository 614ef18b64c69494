#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

/// A menu of four options that a battle screen can host: it calls `initKickMenu` when a fight begins, and passes on its
/// drawing and its clicks. The game's own battle screen does not.
class Ui : public Module {
public:
    struct Option {
        std::string text;
        Rect box;
        std::function<void()> callback;
        bool isPressed = false;
    };

    using Module::Module;

    void initKickMenu();
    void removeKickMenu() { kickMenu.clear(); }
    /// Adds an option under the others.
    void addKickMenuOption(std::string text, std::function<void()> callback);

    void draw() const;
    void collision(Vec2 point);
    /// The current character has it in the bag.
    bool isEquipedItem(CollectableTag tag) const;

    std::vector<Option> kickMenu;
    bool kickMenuVisible = false;

private:
    bool isOpen() const;
    void leavePetForm();
    void armWeapon();
    void putWeaponAway();
    void playRandomSong();
    void say(std::string text, double dx);
};

}  // namespace k7
