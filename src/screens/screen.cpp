/*
 * Holds the default behaviour of a screen and registers its buttons and callers under its own
 * name. An override of update() or click() replaces these calls, so it must pass time and clicks
 * on to m.clickable itself.
 */
#include "screens/screen.hpp"

#include "services/clickable.hpp"

namespace k7 {

void Screen::update(double) {
    m.clickable.update();
}

void Screen::click(Vec2 point) {
    m.clickable.clickableActivate(point);
    m.clickable.activateCallers(point);
}

Button& Screen::addButton(Button button) {
    return m.clickable.createClickable(name_, std::move(button));
}

Button& Screen::addBackButton(Gamestate destination) {
    return addButton({.text = "back", .at = {15, 15}, .destination = destination});
}

ActionCaller& Screen::addCaller(ActionCaller caller) {
    return m.clickable.createActionCaller(name_, std::move(caller));
}

}  // namespace k7
