/*
 * Keeps an on/off flag for each mutator by its tag, and moves those flags to and from the save
 * table. A tag without an entry counts as off.
 */
#include "battle/player/mutators.hpp"

#include "platform/strings.hpp"
#include "platform/table.hpp"
#include "services/bio.hpp"

namespace k7 {

std::string MutatorCard::textIn(std::string_view lang) const {
    return withFigure(Bio::locale(text, lang), "amount", num(amount));
}

bool Mutators::isOn(MutatorTag tag) const {
    const auto found = mutators_.find(tag.view());
    return found != mutators_.end() && found->second;
}

bool Mutators::toggle(MutatorTag tag) {
    // Indexing adds a missing entry, which "shocker" needs on its first toggle because the
    // starting map lacks it.
    return mutators_[tag.str()] = !isOn(tag);
}

void Mutators::disableAllMutatorsExcept(MutatorTag tag) {
    // This only switches off: the named mutator stays as it was, even if that is off.
    for (auto& [name, isOn] : mutators_) isOn = isOn && name == tag.view();
}

std::optional<MutatorTag> Mutators::getActiveMutator() const {
    // The cards are the first five rows of the panel, so "botnet" is never returned, and the
    // earliest row wins if several are on.
    for (int card = 0; card < mutatorCardCount; ++card) {
        if (isOn(MutatorTag::at(card))) return MutatorTag::at(card);
    }
    return std::nullopt;
}

void Mutators::save(Table& datafile) const {
    const TablePtr flags = Table::make();
    for (const auto& [name, isOn] : mutators_) flags->set(name, isOn);
    datafile.set("mutators", flags);
}

void Mutators::restore(const Table& datafile) {
    const TablePtr flags = datafile["mutators"].table();
    if (!flags) return;
    // From here the save decides alone: a flag that it lacks, or holds with a wrong type, reads as
    // off.
    mutators_.clear();
    for (const auto& [key, value] : flags->entries()) {
        if (key.text() && value.boolean()) mutators_[*key.text()] = *value.boolean();
    }
}

}  // namespace k7
