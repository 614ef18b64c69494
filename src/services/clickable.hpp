#pragma once

#include <deque>
#include <functional>
#include <string>

#include "frame/gamestate.hpp"
#include "frame/modules.hpp"
#include "frame/palette.hpp"

namespace k7 {

/// A label or a picture that leads to another screen.
struct Button {
    /// The English label; empty for a picture.
    std::string text = {};
    Image texture = {};
    Vec2 at;
    Gamestate destination = "mainmenu";
    /// Runs just before the switch.
    std::function<void()> callback = {};
    /// Takes the place of the switch.
    std::function<void()> instead = {};

    Gamestate location = "mainmenu";
    bool isSelect = false;
};

/// A picture or an untranslated label that runs its own handler.
struct ActionCaller {
    std::string tag;
    /// With a picture, its size may be left out.
    Rect box;
    Image texture = {};
    std::string text = {};
    Color color = palette::terracotta;
    std::function<void()> handler;
    /// Whether it is drawn now; always, unless given.
    std::function<bool()> isShown = {};

    Gamestate state = "mainmenu";
    bool isSelect = false;
};

struct CheckBox {
    std::string tag;
    std::function<bool()> isActivate;
    std::function<void()> fn;
    Rect box = {};
};

/// The buttons of all screens. Each screen makes its own once; only those of the current screen show and act. Of the
/// buttons under a click the first one made acts; of the callers all do.
class Clickable : public Module {
public:
    using Module::Module;

    Button& createClickable(Gamestate location, Button button);
    ActionCaller& createActionCaller(Gamestate state, ActionCaller caller);
    /// Adds a row to the settings screen.
    void createCheckBox(CheckBox box);

    /// A label's box is as large as its text in the current language.
    Rect box(const Button& button) const;

    /// Follows the pointer.
    void update();
    /// The buttons and checkboxes.
    void draw() const;
    void drawActionCaller() const;

    /// Calls `act` for the first button of the current screen under the point.
    void forButtonAt(Vec2 point, const std::function<void(const Button&)>& act) const;
    /// Once the screen is fully shown, a button clicks, fades out and leads to its destination.
    void clickableActivate(Vec2 point);
    /// A button leads to its destination at once.
    void clickableActivateAtOnce(Vec2 point);
    /// Runs the handler of each caller under the point.
    void activateCallers(Vec2 point);
    void activateCheckBoxes(Vec2 point);

    std::deque<Button> allClickable;
    std::deque<ActionCaller> allActionCaller;
    std::deque<CheckBox> allCheckBoxes;

private:
    void arrive(const Button& button);
};

}  // namespace k7
