/*
 * Takes a name and a password in two text fields. A click on a field makes it the chosen one and
 * toggles typing; key presses and text input then go to that field through chosen_. The "ok"
 * button prints the name and leads back to this same screen.
 */
#include "extras/console.hpp"
#include "frame/text.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

class LoginstateScreen : public Screen {
public:
    explicit LoginstateScreen(Modules& modules) : Screen(modules, "loginstate") {
        addBackButton("toprank");
        addButton({.text = "ok", .at = {608, 444}, .destination = "loginstate", .callback = [this] {
                       m.platform.print(login_.text + " has been logged!");
                   }});
    }

    void click(Vec2 point) override {
        for (Field* field : {&login_, &password_}) {
            if (!collision(point, field->box)) continue;
            chosen_ = field;
            isKeyboard_ = !isKeyboard_;
            if (isKeyboard_) m.platform.window.startTextInput();
        }
        m.clickable.clickableActivate(point);
    }

    void keypressed(std::string_view key) override {
        // Removes a whole character, which may be several bytes; cutting a single byte could leave
        // broken UTF-8.
        if (key == "backspace" && isKeyboard_) utf8PopBack(chosen_->text);
    }

    void textinput(std::string_view text) override {
        // The limit is in bytes and is tested before the text is added: a field of 9 still accepts
        // input, one of 10 does not.
        if (isKeyboard_ && isLatinCharacter(text) && chosen_->text.size() < 10) chosen_->text += text;
    }

    void draw() const override {
        drawBackdrop(m);
        drawField(login_, login_.text);
        // One star for each character, not for each byte.
        drawField(password_, std::string(utf8Length(password_.text), '*'));
        if (isKeyboard_) m.graphics.strokeRect(chosen_->box, palette::cream, 5, 4);
        m.clickable.draw();
    }

private:
    struct Field {
        std::string label;
        Rect box;
        std::string text = {};
    };

    void drawField(const Field& field, std::string_view shown) const {
        const Rect box = field.box;
        m.graphics.fillRect(box, palette::plum, 5);
        m.text.drawBorderText(field.label + ":", box.x - m.text.calculatorW(field.label) - 64, box.y);
        // Short text is centred, but text wider than the box would start left of it, so x is held
        // at least 8 inside: 456 for a box at 448. The maxWidth of 384 - 16 = 368 leaves the same
        // margin on the right.
        const double x = std::max(box.x + 8, m.text.centerCalculatorX(shown, Face::main, {box.x, box.w}));
        m.text.drawBorderText(shown, x, box.y, {.maxWidth = box.w - 16});
    }

    Field login_{"log", {448, 248, 384, 64}}, password_{"pass", {448, 356, 384, 64}};
    // Points at one of the two fields and is never null, so the input handlers use it unchecked.
    // As it points into the screen itself, a copied or moved screen would still refer to the old
    // one.
    Field* chosen_ = &login_;
    bool isKeyboard_ = false;
};

}  // namespace

ScreenPtr makeLoginstateScreen(Modules& m) {
    return std::make_unique<LoginstateScreen>(m);
}

}  // namespace k7
