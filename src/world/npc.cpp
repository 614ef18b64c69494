/*
 * Puts the map's people in place from the map's objects, draws them and runs their dialogue boxes.
 * A talk shows its box and schedules the closing on collectableTimer, whose task holds the avatar
 * meanwhile. Boxes are numbered, so the timer of a replaced box leaves the newer one open.
 */
#include "world/npc.hpp"

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/random.hpp"
#include "world/collectable.hpp"
#include "world/worldMap.hpp"

namespace k7 {

Npc::Npc(Modules& modules)
    : Module(modules), anims([&](NpcKind kind) {
          // Rows count from 1 and kinds from 0, so "loader" at index 0 reads row 1.
          const int row = static_cast<int>(kind.index()) + 1;
          return Animation(m.texture("characters/npc/animSheet"),
                           {.size = {128, 136}, .row = row, .last = 2, .secondsEach = 0.25});
      }) {
    for (const MapObject& object : m.map.exploreMap.objects("npc")) {
        const auto kind = NpcKind::find(object.text("tag"));
        // An object with an unknown tag is skipped before it gets a body, so it blocks nobody.
        if (!kind) continue;
        m.map.exploreWorld.newStatic(object.box);
        allNpcs.push_back({*kind, object.box.corner()});
    }
}

NpcKind Npc::randomKind() {
    return allNpcs.empty() ? NpcKind("loader") : m.random.pick(allNpcs).tag;
}

void Npc::talk(std::string_view title, std::string text, double seconds, std::function<void()> completion,
               std::optional<MapExit> exit) {
    talkOffMap(title, std::move(text));
    // The number is taken after talkOffMap has raised it. The completion runs even if another box
    // has replaced this one, so a reward is not lost.
    const auto closeAndComplete = [this, number = latestTalk_, completion = std::move(completion)] {
        if (number == latestTalk_) m.game.dialogManager.close();
        if (completion) completion();
    };
    m.collectable.collectableTimer.schedule({.seconds = seconds, .completion = closeAndComplete, .exit = exit});
}

void Npc::talkOffMap(std::string_view title, std::string text) {
    for (MapNpc& person : allNpcs) {
        // The title doubles as the kind's tag; one that matches no kind, such as "Coffee", clears
        // no mark.
        if (person.tag.view() == title) person.isGuide = false;
    }
    ++latestTalk_;
    m.game.dialogManager.show({.text = std::move(text), .title = std::string(title), .titleColor = palette::cream});
}

void Npc::update(double dt) {
    for (const MapNpc& person : allNpcs) anims[person.tag].update(dt);
}

void Npc::draw() const {
    const auto& wish = m.collectable.jamesDesire;
    for (const MapNpc& person : allNpcs) {
        if (person.isDead) continue;
        const auto [x, y] = person.at;
        m.graphics.draw(m.roster.shadow, x, y + 96);
        anims[person.tag].draw(m.graphics, x, y);
        if (person.isGuide) m.graphics.draw(guide_mark_, x, y - 128);
        if (person.tag == "james" && wish) m.graphics.draw(m.collectable.images[*wish], x, y - 128);
    }
}

}  // namespace k7
