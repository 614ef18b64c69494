#pragma once

#include <string_view>

#include "platform/image.hpp"

namespace k7 {

/// Everything that the game is made of. `App` owns the modules; each of them keeps a reference to this, and includes
/// the headers of just those that it calls.
///
/// They are made in this order, so a constructor may use the platform and the modules that stand before its own.
struct Modules {
    class Platform& platform;
    class Graphics& graphics;
    /// The one generator of the game's rules.
    class Random& random;

    class Text& text;
    class Game& game;
    class Effects& effects;
    class Cards& cards;

    class Bio& bio;
    class Audio& audio;
    class Hint& hint;
    class Clickable& clickable;
    class Message& message;
    class Data& data;

    class Roster& roster;
    class Player& player;
    class Buffs& buffs;
    class Mutators& mutators;
    class Enemy& enemy;
    class Marker& marker;

    class Item& item;
    class Spells& spells;
    class SpellEffects& spellEffects;
    class CoffeePot& coffee;
    class TutorialManager& tutorialManager;

    class WorldMap& map;
    class Explorer& explorer;
    class Collectable& collectable;
    class Npc& npc;
    class ActionBox& actionBox;
    class Trail& trail;
    class Weather& weather;
    class Hat& hat;
    class Lootbox& lootbox;
    class Golf& golf;
    class CoffeeStand& coffeeStand;

    class Console& console;
    class Modloader& modloader;
    class Rest& rest;

    /// The picture "assets/textures/FOLDER/NAME.png".
    Image texture(std::string_view folder, std::string_view name) const;
    /// The picture "assets/textures/NAME.png".
    Image texture(std::string_view name) const;
    /// Seconds since the start.
    double clock() const;
    /// The pointer's place on the canvas.
    Vec2 pointer() const;
};

/// The base of every module and screen.
class Module {
public:
    explicit Module(Modules& modules) : m(modules) {}
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

protected:
    ~Module() = default;
    Modules& m;
};

}  // namespace k7
