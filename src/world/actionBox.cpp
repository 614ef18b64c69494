/*
 * Turns the map's drawn objects into zones, finds the one under the avatar and runs what belongs
 * to its tag, taking the price first if one is still due. Zones and callbacks are kept apart and
 * meet only through the tag. A purchase and the closing scene each start a map focus and leave its
 * end to the collectable timer; until then the panels stay hidden. Only the bought tags are saved,
 * since the zones are read from the map at construction.
 */
#include "world/actionBox.hpp"

#include <algorithm>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/meters.hpp"
#include "frame/text.hpp"
#include "frame/timeFormat.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"
#include "services/saveValues.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

/// Where a zone's label stands on the canvas.
constexpr Vec2 anchor{192, 134};
constexpr Rect progressFrame{434, 522, 412, 64};

// The box keeps the drawn size but starts at the drawn centre: a 64 by 64 rectangle at (100, 200)
// becomes a zone at (132, 232). A texture name that the table lacks gives a zone without an icon.
std::vector<Zone> readZones(const TileMap& map, std::string_view layer) {
    std::vector<Zone> zones;
    for (const MapObject& object : map.objects(layer)) {
        const Rect& drawn = object.box;
        zones.push_back({.tag = object.text("tag"),
                         .desc = object.text("desc"),
                         .box = {drawn.centre().x, drawn.centre().y, drawn.w, drawn.h},
                         .texture = CollectableTag::find(object.text("texture")),
                         .pay = object.number("pay")});
    }
    return zones;
}

}  // namespace

ActionBox::ActionBox(Modules& modules)
    : Module(modules),
      allActionBoxes(readZones(m.map.exploreMap, "actionBox")),
      allSignBoxes(readZones(m.map.exploreMap, "sign")),
      actionCallbacks(makeActionCallbacks(m)) {
    m.platform.print(std::to_string(m.map.exploreMap.objects("updateBox").size()));
}

// Searching from the back lets a zone added by newActionBox win over an earlier one in the same
// place. The pointer leads into allActionBoxes, so it holds only until that list changes.
const Zone* ActionBox::zoneUnderAvatar() const {
    const auto zone = std::find_if(allActionBoxes.rbegin(), allActionBoxes.rend(),
                                   [this](const Zone& each) { return collision(m.explorer.testBox(), each.box); });
    return zone == allActionBoxes.rend() ? nullptr : &*zone;
}

bool ActionBox::isHideLayer() const {
    return std::ranges::none_of(m.map.exploreMap.objects("updateBox"),
                                [this](const MapObject& room) { return collision(m.explorer.testBox(), room.box); });
}

void ActionBox::act() {
    const Zone* zone = zoneUnderAvatar();
    if (!zone) return;
    if (isForSale(*zone)) {
        // Money equal to the price is enough. With less, the callback does not run either; after a
        // purchase it runs on the same press.
        if (m.roster.current().money < *zone->pay) return m.audio.playSound("type");
        buyLocation(*zone);
    }
    if (const auto callback = actionCallbacks.find(zone->tag); callback != actionCallbacks.end()) callback->second();
}

void ActionBox::buyLocation(const Zone& zone) {
    // From here on isForSale is false for the tag, so the price cannot be taken again while the
    // banner is up. The save follows when the banner ends, four seconds later.
    boughtLocations_.push_back(zone.tag);
    m.roster.current().money -= *zone.pay;
    m.audio.playSound("checkout");

    m.audio.playSound("estate", 0.5);
    m.map.startFocus(WorldMap::Focus::bought, "location bought");
    const auto endBanner = [this] {
        m.audio.playSound("perc");
        m.map.endFocus();
        m.data.saveData();
    };
    m.collectable.collectableTimer.waitCallback({.seconds = 4, .completion = endBanner});
}

void ActionBox::startClosingScene() {
    MapDelay& delay = m.collectable.collectableTimer;
    // Earlier waits are dealt with before the new focus begins; the endFocus of a purchase still
    // pending would otherwise cut the closing scene short.
    delay.settle();
    // The call is a toggle, so without the test it would switch the free camera on.
    if (m.map.isFreeCam()) m.map.toggleFreeCam();

    m.audio.playSound("endOfGame", 0.4);
    m.map.startFocus(WorldMap::Focus::antenna,
                     m.game.speedrun ? getSpeedrun(m.game.speedrunCounter) : "mission completed!");
    delay.waitCallback({.seconds = 10, .completion = [this] { m.map.endFocus(); }, .exit = MapExit{"endOfGame"}});
}

void ActionBox::newActionBox(Zone zone, std::function<void()> callback) {
    // The key is read before the zone is moved away on the next line. A tag already in use gets
    // the new callback for its older zones too, because the map holds one callback for a tag.
    actionCallbacks[zone.tag] = std::move(callback);
    allActionBoxes.push_back(std::move(zone));
}

Zone* ActionBox::getActionBoxByTag(std::string_view tag) {
    const auto zone = std::ranges::find(allActionBoxes, tag, &Zone::tag);
    return zone == allActionBoxes.end() ? nullptr : &*zone;
}

// Takes out every zone with the tag, not just the first. A record in boughtLocations_ stays, so a
// zone added again under this tag is not for sale.
void ActionBox::removeActionBoxByTag(const std::string& tag) {
    std::erase_if(allActionBoxes, [&](const Zone& zone) { return zone.tag == tag; });
    actionCallbacks.erase(tag);
}

bool ActionBox::isBoughtLocation(std::string_view tag) const {
    return std::ranges::find(boughtLocations_, tag) != boughtLocations_.end();
}

void ActionBox::showProgressBar(double seconds) {
    isProgressBar_ = true;
    progress_ = 0;
    // The target is 412 - 32 = 380, which leaves 32 of the frame unfilled. A full bar stays on the
    // screen until hideProgressBar is called.
    gamemapFluxGroup_.to(seconds, {{progress_, progressFrame.w - 32}});
}

void ActionBox::hideProgressBar() {
    isProgressBar_ = false;
    gamemapFluxGroup_.clear();
}

void ActionBox::draw() const {
    // A banner has the screen to itself, even when the avatar stands at a sign; only a converter at work shows.
    if (m.map.focus() == WorldMap::Focus::none) drawPanels();
    if (isProgressBar_) drawProgressBar();
}

void ActionBox::drawPanels() const {
    const Rect avatar = m.explorer.testBox();
    for (const Zone& zone : allActionBoxes) {
        // An action panel also needs isMove, while a sign below shows on overlap alone.
        if (!m.explorer.isMove || !collision(avatar, zone.box)) continue;
        m.text.drawBorderText(zone.tag, anchor.x, anchor.y, {.color = palette::gold});
        drawIcon(zone);
        drawDesc(zone);
        if (isForSale(zone)) drawPrice(*zone.pay);
    }
    for (const Zone& sign : allSignBoxes) {
        if (!collision(avatar, sign.box)) continue;
        drawIcon(sign);
        m.text.drawBorderTextWithBg(sign.tag, anchor.x, anchor.y, {.color = palette::terracotta});
        drawDesc(sign);
    }
}

void ActionBox::drawIcon(const Zone& zone) const {
    if (!zone.texture) return;
    m.graphics.fillCircle({anchor.x + 32, anchor.y + 168}, 42, palette::cream);
    m.graphics.draw(m.collectable.images[*zone.texture], anchor.x, anchor.y + 136, {.sx = 0.5, .sy = 0.5});
}

void ActionBox::drawDesc(const Zone& zone) const {
    if (!zone.desc.empty()) m.text.drawGamemapDesc(wrapText(zone.desc, 32), anchor.x, anchor.y + 72, Face::hint);
}

void ActionBox::drawPrice(double price) const {
    m.text.drawBorderText("$" + num(m.roster.current().money), 15, 640);
    m.text.drawBorderTextCenteredWithBg("pay to unlock: $" + num(price), {}, 512, {.font = Face::hint}, palette::plum);
}

void ActionBox::drawProgressBar() const {
    drawBar(m.graphics, progressFrame, progress_);
    m.text.drawTextCenteredHelperWithBg(num(barPercent(progressFrame, progress_)) + "%", {}, 640, {.font = Face::hint},
                                        palette::plum);
}

void ActionBox::save(Table& datafile) const {
    datafile.set("boughtLocations", listOf(boughtLocations_, [](const std::string& tag) { return tag; }));
}

void ActionBox::restore(const Table& datafile) {
    // Without this, places bought before loading would still count as bought in the loaded game.
    // Entries that are not text are passed over.
    boughtLocations_.clear();
    for (const Value& entry : datafile["boughtLocations"].list()) {
        if (const auto tag = entry.text()) boughtLocations_.push_back(*tag);
    }
}

}  // namespace k7
