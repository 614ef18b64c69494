/*
 * Offers three random markers, lets the player click one and applies what it does. initThree()
 * takes the turn away and fills the pool; a click goes to collision(), which drops the marker off
 * its place for 1 s, and the end of that tween calls pick(). There the offer is cleared, the turn
 * goes back through Enemy and the effect is carried out. Several effects toss a coin for which
 * side they strike, so a marker can help either fighter.
 */
#include "battle/marker.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {

std::string MarkerKind::described() const {
    return withFigure(description, "amount", num(amount));
}

Marker::Marker(Modules& modules)
    : Module(modules), res([&](MarkerTag tag) { return m.texture("marker", tag->file); }) {}

void Marker::initThree() {
    if (!m.player.isAlive()) return;
    m.player.canAttack = false;
    // A new offer replaces one that was not taken, along with any tween still running on it.
    clear();
    for (const double x : {448, 576, 704}) {
        // Each place is rolled on its own, so the same marker can turn up two or three times.
        const MarkerTag tag = MarkerTag::at(m.random.integer(1, MarkerTag::count) - 1);
        pool.push_back({tag, res[tag].boxAt(x, 296)});
    }
}

void Marker::clear() {
    // Goes before the pool is emptied, since a running tween writes to the box of an offer inside
    // it.
    markerFluxGroup_.clear();
    isSelected_ = false;
    pool.clear();
}

void Marker::update(double dt) {
    markerFluxGroup_.update(dt);
    elapsedTime_ += dt;
}

void Marker::draw() const {
    if (!m.player.isAlive()) return;
    const double jump = std::sin(6.25 * m.clock()) / 4;
    // The sine passes 1 only near its peak, so the markers rest at full size and swell briefly by
    // up to a tenth.
    const double scale = std::max(1.0, 1.1 * std::sin(3 * elapsedTime_));
    for (const auto& [tag, box] : pool) {
        m.text.drawBorderTextJumping("????", box.x + 64, box.y - 32, Face::hint,
                                     {.r = jump,
                                      .ox = m.text.calculatorW("????", Face::hint) / 2,
                                      .oy = m.text.calculatorH("????", Face::hint) / 2,
                                      .color = palette::terracotta});
        m.graphics.draw(res[tag], box.centre().x, box.centre().y,
                        {.sx = scale, .sy = scale, .ox = box.w / 2, .oy = box.h / 2});
    }
}

void Marker::collision(Vec2 point) {
    // Once one is falling, further clicks are ignored; otherwise a second marker could be taken in
    // the same second.
    if (!m.player.isAlive() || isSelected_) return;
    const auto hit =
        std::ranges::find_if(pool, [point](const Offer& offer) { return k7::collision(point, offer.box); });
    if (hit == pool.end()) return;
    isSelected_ = true;
    m.audio.playSound("marker");
    // The tag is captured by value because pick() empties the pool that the hit points into.
    markerFluxGroup_.to(1, {{hit->box.y, 720}}).ease(Ease::sineout).oncomplete([this, tag = hit->tag] { pick(tag); });
}

void Marker::pick(MarkerTag tag) {
    // First of all, so that the finished offer no longer stands in the way of handTurnBack().
    clear();
    m.enemy.handTurnBack();
    takeEffect(tag);
    pickedMarkers.push_back(tag);
    m.audio.playSound("ok");
    m.hint.createImageHintMarker(tag.str(), res[tag], 80, {.y = 412});
}

void Marker::takeEffect(MarkerTag tag) {
    if (tag == "green") {
        startGreenBuff();
    } else if (tag == "default") {
        m.player.maxDamage += tag->amount;
        m.player.minDamage += tag->amount;
    } else if (tag == "pure") {
        gambleHealth(tag, "pure", false);
    } else if (tag == "ruby") {
        killOneSide();
    } else if (tag == "limy") {
        m.buffs.createBuff({"supply", 2, [this] {
                                m.item.createRandom();
                                m.item.createRandom();
                                m.audio.playSound("itemDrop");
                            }});
    } else {
        // Every tag not named above ends up here, so a new kind of marker heals until it gets a
        // branch of its own.
        gambleHealth(tag, "limy", true);
    }
}

void Marker::startGreenBuff() {
    // Size and sign are settled now and copied into the buff, which may act after this call is
    // over. Health gained or lost in between does not change them.
    const double bonus = m.random(5, m.player.health);
    const bool isBitter = isHeads();
    m.buffs.createBuff({isBitter ? BuffTag("poison") : BuffTag("heart"), m.random.integer(2, 5), [=, this] {
                            m.player.health += isBitter ? -bonus : bonus;
                            m.audio.playSound(isBitter ? SoundName("poison") : SoundName("ink"));
                            showHint((isBitter ? "-" : "+") + num(bonus), "green", m.player.box().corner());
                        }});
    showHint("+buff", "green", m.player.box().corner());
    m.audio.playSound("ok");
}

void Marker::killOneSide() {
    if (isHeads()) {
        m.player.health = 0;
        return;
    }
    // Walks a copy, because the simulated click may lead to code that changes allEnemies during
    // the loop.
    for (const EnemyPtr& enemy : std::vector(m.enemy.allEnemies)) {
        enemy->health = 0;
        m.game.simulateClick(enemy->box().corner());
    }
}

// A gain is a share of total health, a loss a share of what is left. At an amount of 50, a loss
// from 75 takes floor(37.5) = 37 and leaves 38. Gains are not capped at the total here.
void Marker::gambleHealth(MarkerTag tag, MarkerTag icon, bool isGain) {
    // Generic because the player and an enemy are unrelated types that share the fields used here.
    const auto change = [&](auto& fighter) {
        const double share = std::floor((isGain ? fighter.totalHealth : fighter.health) * (tag->amount / 100));
        fighter.health += isGain ? share : -share;
        showHint(isGain ? "+" + num(share) : "-" + num(tag->amount) + "%", icon, fighter.box().corner());
        m.audio.playSound("ink");
    };
    if (isHeads()) return change(m.player);
    // With an empty arena, tails changes nothing.
    for (const EnemyPtr& enemy : m.enemy.allEnemies) change(*enemy);
}

void Marker::showHint(std::string text, MarkerTag icon, Vec2 place) {
    m.hint.createImageHintMarker(std::move(text), res[icon], 80, at(place));
}

bool Marker::isHeads() {
    return m.random(1, 2) == 1;
}

}  // namespace k7
