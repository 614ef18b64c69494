#pragma once

#include <memory>
#include <string_view>

#include "frame/gamestate.hpp"
#include "frame/modules.hpp"

namespace k7 {

struct ActionCaller;
struct Button;

/// One gamestate: its buttons, its picture, and what it does with time and input. Points are canvas points.
class Screen : public Module {
public:
    Screen(Modules& modules, Gamestate name) : Module(modules), name_(name) {}
    virtual ~Screen() = default;

    /// It has just become the current screen.
    virtual void enter() {}
    /// The fade-in after a switch has ended.
    virtual void fadedIn() {}
    /// By default the buttons follow the pointer.
    virtual void update(double dt);
    /// Paints every pixel of the canvas.
    virtual void draw() const = 0;
    /// By default the buttons act, and then the action callers.
    virtual void click(Vec2 point);
    /// Above 0 when turned away from the player.
    virtual void wheel(double /*steps*/) {}
    virtual void keypressed(std::string_view /*key*/) {}
    /// Only while the console is closed.
    virtual void textinput(std::string_view /*text*/) {}
    /// The picture tilts and grows while this screen fades.
    virtual bool tiltsWhileFading() const { return false; }

    Gamestate name() const { return name_; }

protected:
    Button& addButton(Button button);
    /// The usual "back" in the top left corner.
    Button& addBackButton(Gamestate destination);
    ActionCaller& addCaller(ActionCaller caller);

private:
    Gamestate name_;
};

using ScreenPtr = std::unique_ptr<Screen>;

}  // namespace k7
