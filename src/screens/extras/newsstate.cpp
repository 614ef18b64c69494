/*
 * Shows the latest news fetched by the rest service, which is polled on each update for as long as
 * the screen is open.
 */
#include "extras/rest.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/extras/online.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

class NewsstateScreen : public Screen {
public:
    explicit NewsstateScreen(Modules& modules) : Screen(modules, "newsstate") { addBackButton("mainmenu"); }

    void update(double) override {
        m.clickable.update();
        m.rest.update();
    }

    void draw() const override {
        drawBackdrop(m);
        // An empty title stands for "no answer yet", so the connecting notice gives way to the
        // news without any separate flag.
        if (m.rest.getNewsTitle().empty()) {
            drawConnecting(m);
        } else {
            // Far more than fits the screen.
            const std::string_view value = utf8Fit(m.rest.getNewsValue(), 1024);
            m.text.drawBorderTextCentered(m.rest.getNewsTitle(), onlineBand, 128, {.maxWidth = 1240});
            // The text was cut before this wrap, so however long the news is, the work done in
            // each frame stays bounded.
            m.text.drawBorderText(wrapText(value, 32), 112, 224, {.color = palette::greyGreen, .maxWidth = 1152});
        }
        m.clickable.draw();
    }
};

}  // namespace

ScreenPtr makeNewsstateScreen(Modules& m) {
    return std::make_unique<NewsstateScreen>(m);
}

}  // namespace k7
