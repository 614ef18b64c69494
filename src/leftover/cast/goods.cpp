/*
 * Holds the shop's goods, the bonus room's chests and the secret room's finds as lists of boxes,
 * which are filled by the create methods and then drawn. Goods and gift look up their pictures by
 * tag in a cache held by reference, so the cache must outlive both classes; the finds keep a cache
 * of their own. Only the chests have a clock, which runs once no attempt is left.
 */
#include "leftover/cast/goods.hpp"

#include <algorithm>

#include "leftover/cast/player.hpp"
#include "leftover/cast/sprites.hpp"
#include "platform/strings.hpp"

namespace k7::arcade {
namespace {

constexpr double secondsToAdmire = 2;

}  // namespace

PictureCache loadItemPictures(Graphics& graphics) {
    PictureCache pictures;
    for (const std::string tag : {"audioBox", "shield", "bow", "key"}) {
        pictures[tag] = loadPicture(graphics, "arcade/" + tag);
    }
    return pictures;
}

void ShopItems::createNewShopItem(double x, double y, int cost, std::string tag, std::string desc) {
    // A tag without a picture throws here, from at(). The box is worked out before the tag is
    // moved away, since a braced list is evaluated from left to right.
    allShopItems.push_back({pictures_.at(tag).boxAt(x, y), cost, std::move(tag), std::move(desc)});
}

void ShopItems::draw(Graphics& graphics) const {
    for (const ShopItem& good : allShopItems) {
        drawOn(graphics, pictures_.at(good.tag), good);
        const std::string price = num(good.cost);
        printRaised(graphics, font_, price, good.centre().x - font_.width(price) / 2, good.y + good.h + 8, 4);
    }
}

Lootbox::Lootbox(Graphics& graphics, const PictureCache& pictures, Progress& progress)
    : pictures_(pictures), progress_(progress), sheet_(loadPicture(graphics, "arcade/chest")) {}

void Lootbox::createNewLootbox(double x, double y, bool isOpen) {
    // The sheet is a row of square frames, so its height gives both sides of a chest.
    allLootboxes.push_back({{x, y, sheet_.h(), sheet_.h()}, isOpen});
}

void Lootbox::update(double dt) {
    // Until the choice is made the clock stands still, so isOver() stays false.
    if (attempts > 0) return;
    progress_.lvl7 = true;
    sinceOpened_ += dt;
}

bool Lootbox::isOver() const {
    return sinceOpened_ >= secondsToAdmire;
}

void Lootbox::draw(Graphics& graphics) const {
    graphics.strokeRect(allLootboxes[selected_lootbox_index], white, 8, 4);
    for (const Chest& chest : allLootboxes) {
        drawFrameOn(graphics, sheet_, chest.isOpen, chest);
        // The gift slides down at 400 pixels a second and rests 128 lower: after 0.1 s it is 40
        // down, from 0.32 s on it no longer moves.
        const double drop = std::min(sinceOpened_ * 400, 128.0);
        if (chest.isOpen) drawOn(graphics, pictures_.at(gift.tag), {chest.x, chest.y + drop, chest.w, chest.h});
    }
}

Collectable::Collectable(Graphics& graphics)
    : vinyl_texture(loadPicture(graphics, "arcade/vinyl")),
      note_texture(loadPicture(graphics, "arcade/note")),
      egg_texture(loadPicture(graphics, "arcade/egg")),
      pictures_{{"vinyl", vinyl_texture},
                {"note", note_texture},
                {"easteregg", egg_texture},
                {"white", loadPicture(graphics, "arcade/white")},
                {"black", loadPicture(graphics, "arcade/black")}} {}

void Collectable::createItem(double x, double y, std::string tag) {
    allCollectable.push_back({{x, y, 64, 64}, std::move(tag)});
}

void Collectable::draw(Graphics& graphics) const {
    for (const CollectableItem& item : allCollectable) {
        // A tag without a picture is passed over, where at() alone would throw.
        if (pictures_.contains(item.tag)) drawOn(graphics, pictures_.at(item.tag), item);
    }
}

}  // namespace k7::arcade
