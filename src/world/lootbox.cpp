/*
 * Runs the opening of a lootbox, from the closed box through a rolling row of entries to the
 * prize. The result is settled when init() shuffles the pool, because the roll always ends with
 * the same index at the pointer. open() queues the whole sequence as tweens, whose callbacks show
 * the prize and then grant it. Meanwhile update() ticks entries as they pass and drops those that
 * have left the screen.
 */
#include "world/lootbox.hpp"

#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/data.hpp"
#include "world/hat.hpp"
#include "world/trail.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

constexpr double spacing = 86, lineY = win_h / 2 - 32;
/// The entry that the roll leaves at the pointer.
constexpr std::size_t prizeIndex = 7;
// 86 * 7 = 602, which is where entry 7 stands once prizeLine_x has reached 0.
constexpr double pointerX = spacing * prizeIndex;
/// An entry ticks as it passes the cell before the pointer's.
constexpr double tickX = pointerX - spacing;

constexpr ParticleSettings sparkles{.lifetime = {1, 1},
                                    .rate = 11,
                                    .accelerationX = {-100, 100},
                                    .accelerationY = {-200, 100},
                                    .rotation = {0.3, 2 * pi},
                                    .spin = {1, 2},
                                    .offset = Vec2{80, 40}};

}  // namespace

Lootbox::Lootbox(Modules& modules) : Module(modules), pSystem_(m.trail.textures["Default"], sparkles) {
    init();
}

void Lootbox::init() {
    // Tweens left from an earlier opening would move the fresh row and award a prize from it.
    m.game.caseFluxGroup.clear();
    isOpen_ = isPrize_ = isNext = false;
    titleText = "tap to open!";
    titleDesc = "hats, money, trails";
    y_ = 300;
    prizeLine_x = -2840;
    prizeLine_y = 800;
    prizeLine = makePool();
    // Counts the entries that have yet to pass tickX, 86 * 6 = 516. At the start entry 40 stands
    // at 600 and entry 39 at 514, so the count drops to 40 and entry 39 ticks first.
    unticked_ = prizeLine.size();
    while (entryX(unticked_ - 1) > tickX) --unticked_;
}

std::vector<LootEntry> Lootbox::makePool() {
    std::vector<LootEntry> cosmetics;
    for (const TrailTag trail : TrailTag::all()) {
        cosmetics.push_back(
            {.title = trail.view(), .desc = trail->rarity, .texture = m.trail.textures[trail], .trail = trail});
    }
    for (const HatTag hat : HatTag::all()) cosmetics.push_back({.title = hat.view(), .hat = hat});

    // An entry's chance is its number of copies. Each trail or hat goes in once here and again two
    // to five times below, against 45 of money and 40 of oil.
    std::vector<LootEntry> pool = cosmetics;
    pool.insert(pool.end(), 45, {.title = "Money", .texture = m.item.icons["freeRobux"]});
    pool.insert(pool.end(), 40, {.title = "Oil", .texture = oilPrize_});
    for (const LootEntry& entry : cosmetics) pool.insert(pool.end(), m.random.integer(2, 5), entry);

    const int last = static_cast<int>(pool.size()) - 1;
    // Each place swaps with a random one from itself to the end, which gives every order the same
    // chance.
    for (int i = 0; i <= last; ++i) std::swap(pool[i], pool[m.random.integer(i, last)]);
    return pool;
}

double Lootbox::entryX(std::size_t index) const {
    return spacing * static_cast<double>(index) + prizeLine_x;
}

const LootEntry& Lootbox::getPrize() const {
    return prizeLine[prizeIndex];
}

void Lootbox::open() {
    if (isOpen_) return;
    isOpen_ = true;
    m.audio.stopAll();
    m.audio.playSound("ferncase", 0.5);

    // The box sinks and the row rises for 2 seconds, the roll waits 1 and takes 7, and 2 more pass
    // before the award. The prize shows after 10 seconds and is granted after 12.
    Tween rise = m.game.caseFluxGroup.to(2, {{y_, 488}, {prizeLine_y, 0}}).ease(Ease::backinout);
    Tween roll = rise.after(7, {{prizeLine_x, 0}}).delay(1).ease(Ease::quintout).oncomplete([this] { showPrize(); });
    roll.after(2, {}).oncomplete([this] { award(); });
}

void Lootbox::announce(const LootEntry& entry) {
    titleText = entry.title;
    titleDesc = entry.desc;
}

void Lootbox::showPrize() {
    announce(getPrize());
    m.audio.playSound("prize3", 0.5);
    isPrize_ = true;
}

void Lootbox::award() {
    const LootEntry& prize = getPrize();
    Character& character = m.roster.current();
    // Trails and hats are told by their own fields, and only the rest by title, with money as the
    // last case.
    if (prize.trail) {
        titleDesc = "Trails";
        m.trail.equip(*prize.trail);
    } else if (prize.hat) {
        titleDesc = "Hats";
        m.hat.equip(*prize.hat);
    } else if (prize.title == "Oil") {
        titleText = "Oil: +5";
        titleDesc = "no fuel - no game";
        character.oilCharge = std::max(character.oilCharge, character.maxOilCharge);
    } else {
        // A reward of 25 pays between 12 and 100.
        const double fee = m.random(std::floor(character.reward / 2), 4 * character.reward);
        titleText = "Money: +$" + num(fee);
        titleDesc = m.bio.locale("money added to ") + m.bio.locale(character.name);
        character.money += fee;
        m.audio.playSound("coins");
    }
    m.weather.initWeather(100);
    isNext = true;
    // Saved last, so that the save holds the prize.
    m.data.saveData();
}

void Lootbox::update(double dt) {
    pSystem_.update(dt);
    // A fast roll can carry several entries past in one frame, hence the loop. It ends with entry
    // 7, the prize, as entry 6 comes to rest exactly on tickX. It runs before the trimming below,
    // so an entry ticks before it is dropped.
    while (entryX(unticked_ - 1) > tickX) {
        announce(prizeLine[--unticked_]);
        m.audio.playSound("case");
    }
    while (entryX(prizeLine.size() - 1) > win_w) prizeLine.pop_back();
}

void Lootbox::draw() const {
    const Rect box = this->box();
    // The box rocks about its centre by at most 0.05 radians.
    const double jump = std::sin(50 * m.clock() / 16) / 20;
    m.graphics.draw(isOpen_ ? texture_open : texture_, box.centre().x, box.centre().y,
                    {.r = jump, .ox = box.w / 2, .oy = box.h / 2});
    if (isOpen_) drawLine();
    if (isPrize_) pSystem_.draw(m.graphics, pointerX + 32, lineY + 32);
}

void Lootbox::drawLine() const {
    for (std::size_t i = 0; i < prizeLine.size(); ++i) {
        const LootEntry& entry = prizeLine[i];
        const Rect cell{entryX(i), lineY + prizeLine_y, 64, 64};
        // Entries stay black while they roll, unless one stands exactly at the pointer in that
        // frame. At rest entry 7 matches at 602 and lights up.
        const Color color = cell.x == pointerX ? white : black;
        m.graphics.strokeRect(cell, palette::plum, 8);
        if (entry.hat) {
            m.hat.drawIcon(*entry.hat, cell.corner(), color);
        } else {
            m.graphics.draw(entry.texture, cell.x, cell.y, {.color = color});
        }
    }
    m.graphics.draw(m.game.movePointer, pointerX, win_h / 2 + 74);
}

}  // namespace k7
