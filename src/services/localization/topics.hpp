#pragma once

#include "services/localization.hpp"

namespace k7 {

// A key stands in one topic only, so a word that is used in two senses needs a translation that suits both.

/// The title screens and the names of the languages, the hub, the pause menu and the online pages.
std::span<const Translation> menuTexts();
/// What a fight says, where it takes place, and against whom.
std::span<const Translation> battleTexts();
/// What the spells call out while they play.
std::span<const Translation> spellTexts();
/// The battle's items and the coffee store.
std::span<const Translation> itemTexts();
/// Cases, and the hats and trails that come out of them.
std::span<const Translation> wardrobeTexts();
/// The map, its pastimes, and the things that lie about on it.
std::span<const Translation> worldTexts();

}  // namespace k7
