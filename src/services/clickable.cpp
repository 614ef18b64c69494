/*
 * Keeps the buttons, callers and tick boxes of all screens in three lists, and filters buttons and
 * callers by the current screen when they are drawn or clicked. Hit tests and drawing share the
 * same boxes, and label boxes are measured anew, so a change of language needs no rebuild. A
 * button click normally goes through a fade, at whose end the screen changes.
 */
#include "services/clickable.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "frame/text.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"

namespace k7 {

Button& Clickable::createClickable(Gamestate location, Button button) {
    button.location = location;
    // A deque keeps references to its elements valid when more are added at the end, so the one
    // returned here can be kept.
    return allClickable.emplace_back(std::move(button));
}

ActionCaller& Clickable::createActionCaller(Gamestate state, ActionCaller caller) {
    caller.state = state;
    // A width of 0 means that the size comes from the picture, at the same corner. A caller with
    // only text has to give its own size.
    if (caller.box.w == 0) caller.box = caller.texture.boxAt(caller.box.x, caller.box.y);
    return allActionCaller.emplace_back(std::move(caller));
}

void Clickable::createCheckBox(CheckBox box) {
    // The place follows from the number of boxes already made: the first is at 160, the second at
    // 230, the third at 300.
    box.box = {832, 160.0 + 70 * allCheckBoxes.size(), 60, 60};
    allCheckBoxes.push_back(std::move(box));
}

Rect Clickable::box(const Button& button) const {
    if (button.texture) return button.texture.boxAt(button.at.x, button.at.y);
    const std::string label = m.bio.locale(button.text);
    const double w = m.text.calculatorW(label);
    // A long translation of a label near the right edge moves in, to stay on the screen.
    return {std::min(button.at.x, win_w - 15 - w), button.at.y, w, m.text.calculatorH(label)};
}

void Clickable::update() {
    const Vec2 pointer = m.pointer();
    for (ActionCaller& caller : allActionCaller) caller.isSelect = collision(pointer, caller.box);
    // The buttons of other screens follow too, so one that appears under the pointer does not sound.
    for (Button& button : allClickable) {
        // Spares measuring the text of buttons far from the pointer. For one at 400 the pointer
        // must lie between 398 and 528, so hovering covers at most 128 below the button's top.
        const bool isNear = pointer.y > button.at.y - 2 && pointer.y < button.at.y + 128;
        const bool isOver = isNear && collision(pointer, box(button));
        // Sounds only on entering, which needs the old isSelect; it is therefore overwritten
        // afterwards.
        if (isOver && !button.isSelect && button.location == m.game.gamestate && m.game.alphaGame == 1) {
            m.audio.playSound("perc");
        }
        button.isSelect = isOver;
    }
}

void Clickable::draw() const {
    const double slide = 16 * m.game.slideY;
    for (const Button& button : allClickable) {
        if (button.location != m.game.gamestate) continue;
        const auto [x, y] = box(button).corner();
        if (button.texture) {
            m.graphics.draw(button.texture, x + slide, y);
            continue;
        }
        // Compares the untranslated label, so it holds in every language. "back" and pictures
        // slide sideways, other labels vertically.
        const bool isBack = button.text == "back";
        m.text.drawBorderTextObj(m.bio.locale(button.text), isBack ? x + slide : x, isBack ? y : y - slide,
                                 button.isSelect ? palette::terracotta : palette::cream);
    }

    if (m.game.gamestate != "settings") return;
    // The names are bound by position and must follow the order of CheckBox's members.
    for (const auto& [tag, isActivate, fn, box] : allCheckBoxes) {
        m.text.drawBorderText(tag, 320, box.y);
        m.graphics.fillRect(box, palette::plum, 2);
        // A margin of 8 on each side of the 60 leaves 44.
        if (isActivate()) m.graphics.fillRect({box.x + 8, box.y + 8, 44, 44}, palette::terracotta);
    }
}

void Clickable::drawActionCaller() const {
    for (const ActionCaller& caller : allActionCaller) {
        if (caller.state != m.game.gamestate || (caller.isShown && !caller.isShown())) continue;
        const Rect& box = caller.box;
        if (caller.texture) {
            const double scale = caller.isSelect ? 1.1 : 1;
            // Drawn about its centre, so a selected picture grows evenly: one 100 wide gains 5 on
            // each side. The box for clicks keeps its size.
            m.graphics.draw(caller.texture, box.centre().x, box.centre().y,
                            {.sx = scale, .sy = scale, .ox = box.w / 2, .oy = box.h / 2});
        } else {
            m.text.drawBorderText(caller.text, box.x + 16 * m.game.slideY, box.y, {.color = caller.color});
        }
    }
}

void Clickable::forButtonAt(Vec2 point, const std::function<void(const Button&)>& act) const {
    // One click makes one switch, also on the edge between two buttons.
    const auto hit = std::ranges::find_if(allClickable, [&](const Button& button) {
        return button.location == m.game.gamestate && collision(point, box(button));
    });
    if (hit != allClickable.end()) act(*hit);
}

void Clickable::clickableActivate(Vec2 point) {
    if (!m.game.isFullyShown()) return;
    forButtonAt(point, [this](const Button& button) {
        m.audio.playSound("perc");
        // The button is held by reference until the fade ends, so it must not be removed from the
        // list meanwhile.
        m.game.fadeOut(0.7, [this, &button] { arrive(button); });
    });
}

void Clickable::arrive(const Button& button) {
    // Comes first, so that a timer started by the callback is not destroyed with the old one.
    m.game.gameTimer.destroy();
    // Skips the callback, the switch and the closing of the dialog.
    if (button.instead) return button.instead();
    if (button.callback) button.callback();
    m.game.setState(button.destination);
    m.game.dialogManager.close();
}

void Clickable::clickableActivateAtOnce(Vec2 point) {
    forButtonAt(point, [this](const Button& button) {
        if (button.callback) button.callback();
        m.game.setState(button.destination);
    });
}

void Clickable::activateCallers(Vec2 point) {
    // Copied, because a handler may change the screen, and callers of the new one would then also
    // react to this click.
    const Gamestate screen = m.game.gamestate;
    for (const ActionCaller& caller : allActionCaller) {
        if (caller.state == screen && collision(point, caller.box)) caller.handler();
    }
}

// Does not check the screen, so only the settings screen should call it.
void Clickable::activateCheckBoxes(Vec2 point) {
    for (const CheckBox& box : allCheckBoxes) {
        if (collision(point, box.box)) box.fn();
    }
}

}  // namespace k7
