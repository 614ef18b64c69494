/*
 * Moves and draws what spells put on the screen, one frame at a time. A script calls `start` to
 * choose the current show, `update` then advances what that show needs, `drawShow` paints it, and
 * `stopAllAttacks` ends it. Cushions, orbiters, spikes and the kibosaur do not depend on the show:
 * they move in every update and are painted by `drawOverlays`. The weapons share a single particle
 * emitter, whose texture `start` sets, so a show has to be started before its weapon is drawn.
 * `init` prepares everything for a new run.
 */
#include "abilities/spells/spellEffects.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "frame/meters.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"

namespace k7 {
namespace {

constexpr ParticleSettings burst{.lifetime = {0.2, 0.9},
                                 .rate = 15,
                                 .sizeVariation = 0.9,
                                 .accelerationX = {-450, 450},
                                 .accelerationY = {-450, 450}};
constexpr Frames kiboFrames{.size = {512, 512}, .last = 3, .secondsEach = 0.2};

/// These shows shake the screen until their blow lands.
constexpr struct {
    // A show without a row gets no shaking from this table. The butterfly show is handled apart in
    // `shake`, since it shakes under other conditions.
    Show show;
    double duration, magnitude;
} windUps[] = {
    {Show::superKickAttack, 0.5, 0.9}, {Show::axeAttack, 0.2, 0.7},     {Show::blade, 0.3, 0.4},
    {Show::purrAttack, 0.3, 0.4},      {Show::nuclearAttack, 0.3, 0.4}, {Show::geminiAttack, 1, 1},
};

}  // namespace

// The emitter begins without a picture and gets one from `start`.
SpellEffects::SpellEffects(Modules& modules)
    : Module(modules), pSystem({}, burst), kiboAnim_(m.texture("spells/kiboAnim"), kiboFrames) {
    // Files are numbered from 1 and the array from 0: index 0 holds "characters/antenna1". The
    // frame counters in `sprites` follow the files, which is why the drawing code subtracts 1.
    for (std::size_t i = 0; i < antenna_.size(); ++i) antenna_[i] = m.texture("characters/antenna" + num(i + 1));
    for (std::size_t i = 0; i < arch_.size(); ++i) arch_[i] = m.texture("backgrounds/arch" + num(i + 1));
    // Set up here and not in `init`, which would add one more timer with each run and multiply the
    // wounds. The callback keeps `this`, so the object must stay where it is while the timer
    // lives.
    m.game.wwTimer.every(0.11, [this] { woundByOrbiters(); });
}

void SpellEffects::init() {
    // These three lists are cleared here because `stopAllAttacks` leaves them alone: spikes,
    // cushions and orbiters outlast a single attack.
    allSpikes.clear();
    customBullets.clear();
    allWws.clear();
    stopAllAttacks();
    // The ball, the blade and the jar fly on from where they were left, also from one run into the next.
    const SpellSprites left = std::exchange(sprites, {});
    // All other sprites are now back at their defaults. A new sprite that should keep its place
    // between runs has to be copied back here as well.
    sprites.superKick = left.superKick;
    sprites.bladeAttack = left.bladeAttack;
    sprites.geminiSpell = left.geminiSpell;
    pSystem.settings = burst;
}

void SpellEffects::start(Show next) {
    show = next;
    // A show without a line here leaves the previous picture in the emitter. That does no harm as
    // long as its drawing doesn't use the emitter.
    if (show == Show::superKickAttack) pSystem.texture = ball_;
    if (show == Show::uziAttack) pSystem.texture = uziBullet_;
    if (show == Show::blade) pSystem.texture = blade_;
    if (show == Show::axeAttack) pSystem.texture = axe_;
    if (show == Show::geminiAttack) pSystem.texture = gemini_;
}

void SpellEffects::stopAllAttacks() {
    show = Show::none;
    uziBullets.clear();
    allShurikens.clear();
    // The sum of the volley is lost here, so it has to be read before the attack is stopped.
    volleyDamage = 0;
}

void SpellEffects::update(double dt) {
    // Comes first, so that a dead player's show is already over when the steps below look at
    // `show`. It repeats on each frame until the player lives again.
    if (!m.player.isAlive()) stopAllAttacks();
    if (sprites.kiboSpellAttack.kibo) updateKibo(dt);
    pSystem.update(dt);
    shake();
    if (show == Show::holeAttack) sprites.holeSpell.r += 10 * dt;
    if (show == Show::uziAttack) updateUziBullets(dt);
    updateCustomBullets(dt);
    // Half a turn a second, so a full circle takes two seconds.
    for (Orbiter& orbiter : allWws) orbiter.angle += pi * dt;
    if (show == Show::geminiAttack) updateGemini();
    if (show == Show::helpFromAboveAttack) updateShurikens(dt);
    updateSpikes();
}

void SpellEffects::updateKibo(double dt) {
    // Equal to `last` in `kiboFrames`, so a change to the animation's length has to be matched
    // here.
    constexpr int pawDown = 3;
    const int before = kiboAnim_.position();
    kiboAnim_.update(dt);
    // Goes on only in the update that enters the frame. The frame lasts 0.2 seconds, about 12
    // updates at 60 a second, and without this test the paw would sound on each of them.
    if (before == pawDown || kiboAnim_.position() != pawDown) return;

    const auto& kibosaur = sprites.kiboSpellAttack;
    const bool isInSight = collision(Rect{kibosaur.x, 0, kiboFrames.size.x, kiboFrames.size.y}, wholeCanvas);
    // Centred while any part of the kibosaur is on the canvas, and otherwise from the side stored
    // in `pan`.
    m.audio.playSoundPan("paw", 0.7, isInSight ? 0 : kibosaur.pan);
    m.effects.startShake(0.3, 1);
}

void SpellEffects::shake() {
    if (show == Show::butterflyAttack) m.effects.startShake(0.3, 0.7);
    // The scripts set `hurt` as their blow lands, which ends the wind-up. The butterfly show above
    // ignores both conditions.
    if (!m.game.timeHold || m.enemy.hurt) return;
    for (const auto& windUp : windUps) {
        if (windUp.show == show) m.effects.startShake(windUp.duration, windUp.magnitude);
    }
}

void SpellEffects::drawShow() const {
    Graphics& graphics = m.graphics;
    switch (show) {
        case Show::superKickAttack: {
            const auto [x, y] = sprites.superKick;
            const double turn = m.item.rotation;
            graphics.draw(ball_, x, y, {.r = 3 * turn, .ox = 100, .oy = 100});
            pSystem.draw(graphics, x + 128, y + 64, {.r = turn, .ox = 32, .oy = 32});
            pSystem.draw(graphics, x - 128, y + 64, {.r = 2 * turn, .ox = 32, .oy = 32});
            break;
        }
        case Show::uziAttack:
            for (const Bullet& bullet : uziBullets) {
                graphics.draw(uziBullet_, bullet.x, bullet.y);
                pSystem.draw(graphics, bullet.x, bullet.y);
            }
            break;
        case Show::helpFromAboveAttack: {
            const Look spinning{.r = 10 * m.player.angle, .ox = shuriken_.w() / 2, .oy = shuriken_.h() / 2};
            for (const Shuriken& shuriken : allShurikens) {
                if (shuriken.isVisible) graphics.draw(shuriken_, shuriken.x, shuriken.y, spinning);
            }
            break;
        }
        case Show::blade:
            drawWeapon(sprites.bladeAttack, {64, 64});
            break;
        case Show::axeAttack:
            drawWeapon(sprites.axeSpell, {64, 128});
            break;
        case Show::purrAttack:
            graphics.draw(scratch_, sprites.purrSpell.x, sprites.purrSpell.y);
            break;
        case Show::geminiAttack:
            // Two jars, 128 apart on both axes, rock together by up to half a radian to either
            // side.
            for (const double apart : {64, -64}) {
                const auto [x, y] = sprites.geminiSpell;
                drawWeapon({x + apart, y + apart, std::sin(m.clock()) / 2}, {64, 64});
            }
            break;
        case Show::antennaAttack:
            graphics.draw(antenna_[sprites.antennaFrame - 1], 512, 200);
            break;
        case Show::holeAttack: {
            const auto [x, y, r] = sprites.holeSpell;
            graphics.draw(m.roster.shadow, 576, 512);
            graphics.draw(golfBall_, x, y, {.r = r, .ox = 16, .oy = 16});
            break;
        }
        case Show::downloadAttack:
            drawDownload();
            break;
        // Some shows have no picture of their own here. The butterfly's arch, for one, is painted
        // by `drawOverlays`.
        default:
            break;
    }
}

/// The emitter's picture, turned about one of its points, over a burst of its own fading copies.
void SpellEffects::drawWeapon(SpellSprites::Weapon weapon, Vec2 pivot) const {
    const Vec2 centre = pSystem.texture.boxAt(0, 0).centre();
    m.graphics.push(weapon.x, weapon.y, {.r = weapon.r, .ox = pivot.x, .oy = pivot.y});
    // The burst goes first so that the weapon covers its middle. Both are placed in the pushed
    // frame, where the picture's corner is 0, 0, and the push needs its matching pop.
    pSystem.draw(m.graphics, centre.x, centre.y);
    m.graphics.draw(pSystem.texture, 0, 0);
    m.graphics.pop();
}

void SpellEffects::drawDownload() const {
    constexpr Rect frame{434, 322, 412, 64};
    const auto& enemies = m.enemy.allEnemies;
    const auto target = std::ranges::find_if(enemies, [](const auto& enemy) { return enemy->isAlive(); });
    // Outlines the first living enemy in the list. With none left, the bar is still drawn.
    if (target != enemies.end()) m.graphics.strokeRect((*target)->box(), m.game.colorInverse, 0, 4);
    drawBar(m.graphics, frame, sprites.progress);
    // Compares the raw progress, not the percentage, so the label changes at 380 while the frame
    // is 412 wide.
    if (sprites.progress < 380) {
        m.text.drawBorderTextCentered("deploying: " + num(barPercent(frame, sprites.progress)) + "%", {}, 256);
    } else {
        m.text.drawBorderTextCentered("Completeted", {}, 256, {.color = palette::greyGreen});
    }
}

void SpellEffects::drawOverlays() const {
    Graphics& graphics = m.graphics;
    const auto& kibosaur = sprites.kiboSpellAttack;
    if (kibosaur.kibo) kiboAnim_.draw(graphics, kibosaur.x, 0, {.sx = kibosaur.sx});
    if (show == Show::butterflyAttack) graphics.draw(arch_[sprites.dream - 1], 0, 0);
    for (const Spike& spike : allSpikes) graphics.draw(spike_, spike.x, spike.y);
    for (const Bullet& bullet : customBullets) graphics.draw(m.item.icons["velvet"], bullet.x, bullet.y);
    // Only the orbiters vanish with the player, as they circle him. What is painted above stays.
    if (!m.player.isAlive()) return;
    for (const Orbiter& orbiter : allWws) {
        const Rect box = orbiterBox(orbiter);
        graphics.draw(orbiter_, box.x, box.y);
    }
}

}  // namespace k7
