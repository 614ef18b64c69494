#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/graphics.hpp"

namespace k7 {

struct MapObject {
    Rect box;
    std::map<std::string, std::variant<std::string, double, bool>, std::less<>> properties;

    /// A property's value; the empty text, or nothing, when it is missing or of another kind.
    std::string text(std::string_view name) const;
    std::optional<double> number(std::string_view name) const;
};

/// A map in the tile editor's Lua export, read as data.
class TileMap {
public:
    /// `path` lies under the asset root. Throws PlatformError.
    TileMap(Graphics& graphics, const std::string& assetRoot, const std::string& path);

    /// In map pixels.
    Vec2 size() const;
    Vec2 tileSize() const { return tileSize_; }
    /// None for a layer that the map lacks.
    std::span<const MapObject> objects(std::string_view layer) const;
    /// The tile's id; 0 for an empty cell or one outside the map.
    unsigned tileAt(std::string_view layer, int column, int row) const;

    /// Draws the cells in view, without seams at any zoom or turn.
    void drawLayer(Graphics& graphics, std::string_view name) const;
    /// Every visible tile layer, in order.
    void draw(Graphics& graphics) const;

private:
    struct Layer {
        std::string name;
        bool visible = true;
        std::vector<unsigned> cells;
        std::vector<MapObject> objects;
    };

    const Layer* find(std::string_view name) const;
    void drawCells(Graphics& graphics, const Layer& layer) const;

    int columns_ = 0, rows_ = 0;
    Vec2 tileSize_;
    Image tileset_;
    std::vector<Layer> layers_;
};

}  // namespace k7
