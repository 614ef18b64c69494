/*
 * Picks one random fact, slides it up on a card and lets it drop out of sight again. The
 * constructor loads a picture for each fact, in the order of the table, so that one index serves
 * both lists. generateFact() chooses the index and fixes the text, glide() animates nothing but
 * the height, and draw() paints whatever those two have set. A new card therefore needs
 * generateFact() before glide().
 */
#include "battle/enemy/factCard.hpp"

#include "battle/enemy/enemy.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "frame/timeFormat.hpp"
#include "platform/platform.hpp"

namespace k7 {
namespace {

// The views point at string literals, so a row owns nothing and stays valid for the whole program.
struct Fact {
    // Printed on the card, and for a row without a picture also the key into the enemy table.
    // There it must match a tag exactly, including case, as "GEN-870" does.
    std::string_view title;
    /// Empty for the time of day.
    std::string_view desc;
    /// Empty for the picture of the enemy that the title names.
    std::string_view picture = {};
};

// clang-format off
constexpr Fact allFacts[] = {
    {.title = "fridge", .desc = "wants its leftovers back"},
    {.title = "massacre_1", .desc = "sequel already funded"},
    {.title = "fizz", .desc = "shaken, and furious"},
    {.title = "sh-7", .desc = "does not take requests"},
    {.title = "GEN-870", .desc = "runs on diesel and spite"},
    {.title = "gnatknight", .desc = "kavrel7.example"},
    {.title = "drone", .desc = "still an unpaid intern"},
    {.title = "no texture", .desc = "the artist was at lunch"},
    {.title = "music player", .desc = "lives in the console", .picture = "sh7"},
    {.title = "lootbox", .desc = "losers sometimes get gifts", .picture = "lootbox_info"},
    {.title = "dude", .desc = "has never played baseball"},
    {.title = "gnat", .desc = "flyweight champion"},
    {.title = "kirby", .desc = "no brain, no worries", .picture = "kirby"},
    {.title = "cactus", .desc = "free hugs, no takers", .picture = "spells/spike"},
    {.title = "coffee pot", .desc = "click it before you strike", .picture = "coffeePot"},
    {.title = "game enemy", .desc = "name still pending"},
    {.title = "putter golfer", .desc = "finish golf to hire him", .picture = "characters/rgolfer"},
    {.title = "golf cart", .desc = "top speed: a brisk walk", .picture = "characters/gcar"},
    {.title = "mods", .desc = "bring your own enemies", .picture = "characters/modload"},
    {.title = "richard", .desc = "a cut above you"},
    {.title = "ruby marker", .desc = "strictly permanent", .picture = "marker/ruby_marker"},
    {.title = "kavrel6", .desc = "we don't discuss it", .picture = "fact"},
    {.title = "kavrel7", .desc = "made with crude tools", .picture = "fact"},
    {.title = "tip #1", .desc = "held items can be thrown", .picture = "fact"},
    {.title = "check console", .desc = "press esc, type help", .picture = "fact"},
    {.title = "tip #2", .desc = "the map hides minigames", .picture = "fact"},
    {.title = "hats", .desc = "zero armor, endless style", .picture = "fact"},
    {.title = "trails", .desc = "littering, but pretty", .picture = "fact"},
    {.title = "cat", .desc = "nine lives, no pockets", .picture = "fact"},
    {.title = "message", .desc = "thanks for playing!", .picture = "fact"},
    {.title = "ukraine", .desc = "blue sky, golden fields", .picture = "lang/ua"},
    {.title = "pay attention!", .desc = "drones can be swatted", .picture = "fact"},
    {.title = "ruby marker", .desc = "one of you dies", .picture = "marker/ruby_marker"},
    {.title = "green marker", .desc = "medicine, or poison", .picture = "marker/green_marker"},
    {.title = "pure marker", .desc = "halves somebody's health", .picture = "marker/pure_marker"},
    {.title = "limy marker", .desc = "supplies from above", .picture = "marker/emerald_marker"},
    {.title = "diamond marker", .desc = "heals you, or them", .picture = "marker/diamond_marker"},
    {.title = "clock", .desc = "", .picture = "clock"},
};
// clang-format on

}  // namespace

FactCard::FactCard(Modules& modules) : Module(modules) {
    for (const Fact& fact : allFacts) {
        // Reads the pictures that Enemy has already loaded, so the enemy module must be built
        // before this one.
        pictures_.push_back(fact.picture.empty() ? m.enemy.res[EnemyName::find(fact.title).value()]
                                                 : m.texture(fact.picture));
    }
}

void FactCard::generateFact() {
    // The roll runs from 1 to the number of facts, both included: with 38 rows a 1 gives index 0
    // and a 38 gives index 37.
    index_ = m.random.integer(1, std::size(allFacts)) - 1;
    const Fact& fact = allFacts[index_];
    // The clock is read once, here, so the time on the card stands still while the card is shown.
    desc_ = fact.desc.empty() ? getClock() : std::string(fact.desc);
    m.platform.print(fact.title);
}

void FactCard::glide() {
    // Rises to 400 in 3 s, then falls back to hiddenY in 1 s. Both legs start from the present y_,
    // so a call during a glide does not jump to the bottom first.
    m.game.uiFluxGroup.to(3, {{y_, 400}}).ease(Ease::elasticout).after(1, {{y_, hiddenY}}).ease(Ease::backin);
}

// There is no flag for being visible. At rest y_ equals hiddenY, and the card is simply drawn down
// there.
void FactCard::draw() const {
    constexpr double x = 320, textX = x + 172, maxWidth = 480;
    // The frame is this larger rectangle showing 8 px on each side of the plum one: 528 = 512 + 16
    // and 144 = 128 + 16. It has to be painted first, or it would cover the panel.
    m.graphics.fillRect({x + 146, y_ - 8, 528, 144}, palette::cream);
    m.graphics.fillRect({x + 154, y_, 512, 128}, palette::plum);
    m.graphics.draw(pictures_[index_], x, y_);
    // Text starts at 320 + 172 = 492 and may run to 972, which keeps it inside the panel's right
    // edge at 986.
    m.text.drawBorderText(allFacts[index_].title, textX, y_ + 8, {.maxWidth = maxWidth});
    m.text.drawPlainText(desc_, textX, y_ + 64, {.font = Face::hint, .maxWidth = maxWidth});
}

}  // namespace k7
