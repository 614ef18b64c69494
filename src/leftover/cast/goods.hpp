#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/graphics.hpp"

namespace k7::arcade {

struct Progress;

/// Pictures by tag.
using PictureCache = std::map<std::string, Image>;

/// A picture for every tag that a good or an inventory entry can carry.
PictureCache loadItemPictures(Graphics& graphics);

struct ShopItem : Rect {
    int cost = 0;
    std::string tag, desc;
};

class ShopItems {
public:
    ShopItems(const PictureCache& pictures, Font font) : pictures_(pictures), font_(std::move(font)) {}

    /// The tag must have a picture.
    void createNewShopItem(double x, double y, int cost, std::string tag, std::string desc);
    void draw(Graphics& graphics) const;

    std::vector<ShopItem> allShopItems;

private:
    const PictureCache& pictures_;
    Font font_;
};

struct Chest : Rect {
    bool isOpen = false;
};

/// The chests of the bonus room. It can be visited only once, so whichever is chosen holds the key.
class Lootbox {
public:
    Lootbox(Graphics& graphics, const PictureCache& pictures, Progress& progress);

    void createNewLootbox(double x, double y, bool isOpen);
    void update(double dt);
    /// The gift has been shown long enough, and the room is to be left.
    bool isOver() const;
    void draw(Graphics& graphics) const;

    const struct { std::string tag = "key", desc = "secret key"; } gift;
    int attempts = 1;
    /// From 0.
    std::size_t selected_lootbox_index = 0;
    std::vector<Chest> allLootboxes;

private:
    const PictureCache& pictures_;
    Progress& progress_;
    Image sheet_;
    double sinceOpened_ = 0;
};

struct CollectableItem : Rect {
    std::string tag;
};

/// What lies about in the secret room.
class Collectable {
public:
    explicit Collectable(Graphics& graphics);

    void createItem(double x, double y, std::string tag);
    void draw(Graphics& graphics) const;

    /// The host draws the dialogue box while this is set.
    bool isVisibleDialog = false;
    const Image vinyl_texture, note_texture, egg_texture;
    std::vector<CollectableItem> allCollectable;

private:
    PictureCache pictures_;
};

}  // namespace k7::arcade
