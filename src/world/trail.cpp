/*
 * Loads a picture for each trail and saves the worn and the owned trails by title, from which
 * restore finds them again.
 */
#include "world/trail.hpp"

#include "services/saveValues.hpp"

namespace k7 {

Trail::Trail(Modules& modules)
    : Module(modules), textures([&](TrailTag trail) { return m.texture("trails", trail->file); }) {}

Image Trail::texture() const {
    // An empty worn must not be dereferenced, so it is tested before it serves as an index.
    return worn ? textures[*worn] : Image();
}

Image Trail::getTextureByTitle(std::string_view title) const {
    const auto trail = TrailTag::find(title);
    return trail ? textures[*trail] : trail_debug;
}

void Trail::save(Table& datafile) const {
    datafile.set("trail_title", title());
    datafile.set("playerEquips", listOfNames(playerEquips));
}

void Trail::restore(const Table& datafile) {
    worn = savedName<TrailTag>(datafile["trail_title"]);
    playerEquips = savedNames<TrailTag>(datafile["playerEquips"]);
}

}  // namespace k7
