#pragma once

#include <map>
#include <optional>
#include <string>

#include "abilities/item/itemTypes.hpp"
#include "frame/name.hpp"

namespace k7 {

class Table;

struct MutatorCard {
    std::string_view tag;
    /// Empty for a mutator that has no card on the extras screen.
    std::string_view title = {}, text = {};
    /// The item shown on its banner.
    std::optional<ItemTag> image = {};
    /// How many items it grants at the start of a run; its texts show it at `{amount}`.
    int amount = 0;

    /// Its text in the language, with its number.
    std::string textIn(std::string_view lang) const;
};

// clang-format off
inline constexpr MutatorCard mutatorPanel[] = {
    {.tag = "random", .title = "Mutant", .text = "Meet the real mutants..."},
    {.tag = "kitstarter", .title = "/kit starter", .text = "Starter pack with {amount} items", .amount = 5},
    {.tag = "cat", .title = "cat", .text = "you have {amount} lives only...", .image = ItemTag("backpack"),
     .amount = 9},
    {.tag = "ctf", .title = "ctf", .text = "capture the... markers?"},
    {.tag = "shocker", .title = "shocker", .text = "shock your enemy and gain hp", .image = ItemTag("shocker")},
    {.tag = "botnet"},
};
// clang-format on
using MutatorTag = Name<mutatorPanel>;
inline constexpr int mutatorCardCount = 5;

/// The rules that the player has switched on for every run.
class Mutators {
public:
    bool isOn(MutatorTag tag) const;
    /// Gives the new state.
    bool toggle(MutatorTag tag);
    void disableAllMutatorsExcept(MutatorTag tag);
    /// The one with a card that is on, if any.
    std::optional<MutatorTag> getActiveMutator() const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

private:
    std::map<std::string, bool, std::less<>> mutators_{{"speedrun", false}, {"random", false}, {"kitstarter", false},
                                                       {"cat", false},      {"botnet", false}, {"ctf", false}};
};

}  // namespace k7
