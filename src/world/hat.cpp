/*
 * Draws the worn hat on a character and any hat as an icon, and saves which are owned and worn.
 * Ownership and wearing come from Wardrobe; this class adds the pictures.
 */
#include "world/hat.hpp"

#include "services/saveValues.hpp"

namespace k7 {

Hat::Hat(Modules& modules) : Module(modules), textures_([&](HatTag hat) { return m.texture("hats", hat->file); }) {}

void Hat::draw(CharacterName wearer, double x, double y, const Look& look) const {
    if (!worn || !wearer->wearsHats) return;
    const Image& texture = textures_[*worn];
    // The extra height goes into the origin, so that it turns and scales with the character.
    Look raised = look;
    // A picture 128 wide and 160 high is raised by 32; a square one stays put.
    raised.oy += texture.h() - texture.w();
    m.graphics.draw(texture, x, y, raised);
}

void Hat::drawIcon(HatTag hat, Vec2 corner, Color color) const {
    // A lift of 24 draws the icon 8 above the corner, no lift 16 below it.
    m.graphics.draw(textures_[hat], corner.x, corner.y + 16 - hat->iconLift, {.sx = 0.5, .sy = 0.5, .color = color});
}

void Hat::save(Table& datafile) const {
    datafile.set("hatEquips", listOfNames(playerEquips));
    datafile.set("currentHat", title());
}

void Hat::restore(const Table& datafile) {
    playerEquips = savedNames<HatTag>(datafile["hatEquips"]);
    worn = savedName<HatTag>(datafile["currentHat"]);
}

}  // namespace k7
