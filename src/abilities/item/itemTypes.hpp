/*
 * Holds the items as one compile-time table and gives code a checked way to name its rows. Each
 * row is plain data: chance numbers, effect numbers and display text, while the effects themselves
 * run in code that refers to an item by its tag. `ItemTag` wraps the table in `Name`, just as
 * `SpellTag` does for spells. The blizzard row reads its amount through
 * `SpellTag("weatherSpell")->amount`, so the spell table must be complete and constant before this
 * one is built, and a change to that spell's amount changes the item's too. Nothing here is
 * altered while the game runs.
 */
#pragma once

#include <string>

#include "abilities/spells/spellTypes.hpp"
#include "frame/name.hpp"

namespace k7 {

// One row of the table. It must stay an aggregate, without constructors or private fields, because
// the rows name their fields with designated initialisers, and those have to follow the order of
// declaration: moving `amount` below `turns`, for example, stops the cake row from compiling. A
// field left out takes its default, so gameboy has an amount of 0 and no turns. With amount 15,
// the cactus text "+{amount}% damage" stands for "+15% damage". Screwdriver has 5 and 10 for a
// buff of 5 to 10 turns, whereas cake has 3 and 0 for exactly 3.
struct ItemType {
    // The key by which other code names the item, as in `countByTag("velvet")`,
    // `activateItem("cake")` and `icons["jar"]`. Those calls spell the tag out as text, so a
    // rename here has to be carried through to each of them. No two rows share a tag, and a new
    // row should keep it that way, or a search by tag could not tell them apart. The view owns no
    // characters: it points into a string literal, which lives as long as the program, so a row
    // can be copied freely.
    std::string_view tag;
    // A bare name, without folder or extension, kept apart from the tag so that either can change
    // alone. In nearly every row the two are equal, which makes it easy to pass one for the other
    // by mistake. They differ for gameboy, whose file is "pc", for kvrplusplus with "book", and
    // for poisonItem with "poison". Code that builds a name from the tag would therefore work for
    // cactus and fail for these three. As with the tag, the view borrows a literal and must not be
    // pointed at temporary text.
    std::string_view file;
    /// The title on its card.
    std::string_view desc;
    /// The weight of its drop and the basis of its price.
    double rarity;
    /// The fixed number that its effect counts with: a share in per cent, health or damage.
    double amount = 0;
    /// For how many turns its buff lasts: from `turns` to `mostTurns`, or just `turns` where that is 0.
    int turns = 0, mostTurns = 0;
    /// What it does: one line on the collection screen, and at most six of 12 letters in the item panel. Its
    /// `{amount}` and `{turns}` show those numbers.
    std::string_view description;

    /// The description as the player reads it.
    std::string described() const;
};

// clang-format off
inline constexpr ItemType itemTypes[] = {
    {.tag = "gameboy", .file = "pc", .desc = "gb++style", .rarity = 0.22,
     .description = "a hacking spell. drones hate this trick"},
    {.tag = "cactus", .file = "cactus", .desc = "needles even here...", .rarity = 0.37, .amount = 15,
     .description = "+{amount}% damage. do not hug"},
    {.tag = "weatherWarfare", .file = "weatherWarfare", .desc = "weather warfare", .rarity = 0.11,
     .description = "a pet storm circles you and zaps enemies"},
    {.tag = "stronghold", .file = "stronghold", .desc = "stronghold", .rarity = 0.2,
     .description = "blocks one hit, then crumbles"},
    {.tag = "essence", .file = "essence", .desc = "essence", .rarity = 0.3, .amount = 50,
     .description = "+{amount} health, freshly bottled"},
    {.tag = "freeRobux", .file = "freeRobux", .desc = "free robux", .rarity = 0.46,
     .description = "free money. the only catch is catching it"},
    {.tag = "blade", .file = "blade", .desc = "katana+", .rarity = 0.09,
     .description = "a katana spell, but this enemy hits harder"},
    {.tag = "elixir", .file = "elixir", .desc = "elixir", .rarity = 0.15, .amount = 5,
     .description = "min damage becomes max damage minus {amount}"},
    {.tag = "script", .file = "script", .desc = "notepad++", .rarity = 0.49,
     .description = "a spell that edits enemy health in half"},
    {.tag = "nolan", .file = "nolan", .desc = "nolan, the cat", .rarity = 0.01,
     .description = "a scratch spell. he works just once"},
    {.tag = "kvrplusplus", .file = "book", .desc = "kvr++", .rarity = 0.22,
     .description = "vampirism for beginners: strikes heal you"},
    {.tag = "leafy", .file = "leafy", .desc = "heal wounds", .rarity = 0.12,
     .description = "one spell of full health. organic"},
    {.tag = "butterfliesDay", .file = "butterfliesDay", .desc = "butterfly effect", .rarity = 0.11,
     .description = "a dream spell, and enemies miss more often"},
    {.tag = "greenKibo", .file = "greenKibo", .desc = "g_kibo", .rarity = 0.29, .amount = 4,
     .description = "every {amount} wins charge up a kibosaur spell"},
    {.tag = "yellowKibo", .file = "yellowKibo", .desc = "y_kibo", .rarity = 0.03, .turns = 7,
     .description = "pays pocket money for {turns} turns"},
    {.tag = "ascorbicAcid", .file = "ascorbicAcid", .desc = "ascorbic acid", .rarity = 0.49,
     .description = "+9% health, more with a horseshoe"},
    {.tag = "berries", .file = "berries", .desc = "mysterious berries", .rarity = 0.35,
     .description = "a leaf, a cake or poison. feeling hungry?"},
    {.tag = "pin", .file = "pin", .desc = "needles and pins", .rarity = 0.111,
     .description = "a pet pin joins every strike. to the point"},
    {.tag = "pairOfCups", .file = "pairOfCups", .desc = "no need sugar", .rarity = 0.45,
     .description = "a coffee break spell, and cake heals more"},
    {.tag = "milk", .file = "milk", .desc = "cow milk", .rarity = 0.40,
     .description = "no dizziness, and a spell that clears buffs"},
    {.tag = "poisonItem", .file = "poison", .desc = "poison", .rarity = 0.35, .turns = 3, .mostTurns = 5,
     .description = "hurts for {turns} turns. the skull was a hint"},
    {.tag = "cake", .file = "cake", .desc = "birthday cake", .rarity = 0.32, .amount = 9, .turns = 3,
     .description = "heals {amount}% for {turns} turns. make a wish"},
    {.tag = "backpack", .file = "backpack", .desc = "ready to reborn?", .rarity = 0.11, .amount = 1,
     .description = "a spare life, packed with {amount} health"},
    {.tag = "screwdriver", .file = "screwdriver", .desc = "screwdriver", .rarity = 0.06, .turns = 5, .mostTurns = 10,
     .description = "double damage for {turns} turns. screw them"},
    {.tag = "horseshoe", .file = "horseshoe", .desc = "golden horseshoe", .rarity = 0.19, .amount = 5,
     .description = "+{amount}% basic chance. horse not included"},
    {.tag = "resistors", .file = "resistors", .desc = "ohms and resistors", .rarity = 0.25, .amount = 5,
     .description = "+{amount} max damage, soldered on for good"},
    {.tag = "magma", .file = "magma", .desc = "magma", .rarity = 0.32, .amount = 5,
     .description = "+{amount} max health, set in stone forever"},
    {.tag = "antidote", .file = "antidote", .desc = "antidote", .rarity = 0.19,
     .description = "poison heals you for the rest of the run"},
    {.tag = "gift", .file = "gift", .desc = "gift voucher", .rarity = 0.37,
     .description = "one free item at the coffee store"},
    {.tag = "jar", .file = "jar", .desc = "jar", .rarity = 0.21,
     .description = "a flying jar spell. the twins are furious"},
    {.tag = "c4", .file = "c4", .desc = "c4", .rarity = 0.41,
     .description = "a spell that kills everyone. yes, you too"},
    {.tag = "mello", .file = "mello", .desc = "mello", .rarity = 0.21,
     .description = "an extra reward for every win. juicy"},
    {.tag = "flashlight", .file = "flashlight", .desc = "flashlight", .rarity = 0.21,
     .description = "in this light, all you hold turns rare"},
    {.tag = "orb", .file = "orb", .desc = "orb", .rarity = 0.26, .amount = 1,
     .description = "{amount} damage a second mid-turn, as foretold"},
    {.tag = "router", .file = "router", .desc = "homenode", .rarity = 0.15, .amount = 5,
     .description = "+{amount} max damage for every enemy that logs on"},
    {.tag = "cluster", .file = "cluster", .desc = "cloud storage", .rarity = 0.17, .amount = 5,
     .description = "restores {amount}% health from backup after a win"},
    {.tag = "walkietalkie", .file = "walkietalkie", .desc = "walkie-talkie", .rarity = 0.25, .amount = 5,
     .description = "you take {amount}% less damage. over"},
    {.tag = "jarredplant", .file = "jarredplant", .desc = "jarred plant", .rarity = 0.15,
     .description = "doubles max health. refill it yourself"},
    {.tag = "jerrycan", .file = "jerrycan", .desc = "jerrycan", .rarity = 0.20, .amount = 7,
     .description = "burns {amount}% of enemy health before each strike"},
    {.tag = "tag", .file = "tag", .desc = "price tag", .rarity = 0.37, .amount = 20,
     .description = "hitting you costs the enemy {amount}% of the hit"},
    {.tag = "pawn", .file = "pawn", .desc = "pawn", .rarity = 0.12,
     .description = "takes boss shots for you, as pawns do"},
    {.tag = "bro", .file = "bro", .desc = "healing orb", .rarity = 0.22, .amount = 1,
     .description = "keeps healing {amount} hp while blows are traded"},
    {.tag = "shocker", .file = "shocker", .desc = "shocker", .rarity = 0.04,
     .description = "kills heal you, but any wound is fatal"},
    {.tag = "velvet", .file = "velvet", .desc = "velvet+", .rarity = 0.05,
     .description = "cushions fly when you are attacked"},
    {.tag = "blizzard", .file = "blizzard", .desc = "blizzard", .rarity = 0.21,
     .amount = SpellTag("weatherSpell")->amount,
     .description = "a snow spell: hurts them, heals you {amount}%"},
};
// clang-format on
using ItemTag = Name<itemTypes>;

}  // namespace k7
