/*
 * Lets the player pick a trail from a grid and see it stream from the current character. The
 * choice lives in m.trail.worn, which clicks set or clear, while the particle system here holds
 * just the matching texture. Whoever changes the worn trail to another must therefore also renew
 * that texture.
 */
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/leisure/wardrobeScreen.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "world/trail.hpp"
#include "world/trailBurst.hpp"

namespace k7 {
namespace {

/// The trails, with the chosen one streaming from the character.
class TrailstateScreen : public WardrobeScreen {
public:
    explicit TrailstateScreen(Modules& modules) : WardrobeScreen(modules, "trailstate") { addBackButton("chselect"); }

    // The worn trail is kept outside this screen, so its texture is read again on each entry.
    void enter() override { pSystem_.texture = m.trail.texture(); }

    void update(double dt) override {
        pSystem_.update(dt);
        m.clickable.update();
    }

    void click(Vec2 point) override {
        m.clickable.clickableActivate(point);
        for (const TrailTag trail : TrailTag::all()) {
            // The click is tested against the cells at rest, without the slide that drawCell()
            // adds.
            if (collision(point, cell(trail.index()))) initDesc(trail);
        }
        // The grid ends at x 640 and this box begins at 720, so one click cannot both put a trail
        // on and take it off.
        if (m.trail.worn && collision(point, takeOffBox)) {
            m.trail.worn.reset();
            m.audio.playSound("type");
        }
    }

    void draw() const override {
        drawBackdrop(m);
        m.clickable.draw();
        for (const TrailTag trail : TrailTag::all()) {
            const auto [x, y] = drawCell(cell(trail.index()));
            // A trail not yet owned is drawn in black.
            m.graphics.draw(m.trail.textures[trail], x, y, {.color = m.trail.hasEquip(trail) ? white : black});
        }

        // Everything below relies on a worn trail, and the caption dereferences it, so this return
        // has to come first.
        if (!m.trail.worn) {
            return m.text.drawBorderText(m.bio.locale("no trail"), 796, 256 - slide(), {.maxWidth = panel.w});
        }
        drawTitle(m.trail.title());
        drawCaption((*m.trail.worn)->rarity, palette::terracotta);
        pSystem_.draw(m.graphics, 900, 420 + slide());
        drawModel();
        drawFooter(m.trail.playerEquips.size(), TrailTag::count);
    }

private:
    void initDesc(TrailTag trail) {
        // A click on a trail that is not owned leaves the worn one in place and just sounds.
        if (!m.trail.hasEquip(trail)) return m.audio.playSound("type");
        m.trail.worn = trail;
        pSystem_.texture = m.trail.texture();
        m.audio.playSound("menu");
    }

    Particles pSystem_{{}, trailPreview};
};

}  // namespace

ScreenPtr makeTrailstateScreen(Modules& m) {
    return std::make_unique<TrailstateScreen>(m);
}

}  // namespace k7
