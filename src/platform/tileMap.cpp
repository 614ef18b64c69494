/*
 * Runs a map export as Lua, copies its tileset image, layers and objects into plain C++ values,
 * and draws the tile cells in view. Lua lives only as long as the constructor: an `Export` walks
 * the resulting table there and throws PlatformError when the map does not hold together. Its
 * readers share one Lua stack, so each must leave the stack as it found it. The checks made while
 * loading are what lets the later lookups and drawing index the cells directly.
 */
#include "platform/tileMap.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <lua.hpp>

#include "platform/error.hpp"
#include "platform/files.hpp"

namespace k7 {
namespace {

/// The editor keeps a cell's mirroring in the top bits of its id.
constexpr unsigned flippedX = 1u << 31, flippedY = 1u << 30, transposed = 1u << 29, idBits = (1u << 28) - 1;

/// The export, run in an empty environment. Its readers look at the table on top of the stack.
class Export {
public:
    Export(const std::string& assetRoot, const std::string& path) : path_(path) {
        const auto text = readFile(assetRoot + "/" + path);
        require(text && lua(), "the file cannot be read");
        // Data needs a few instructions a value; only a loop could need more.
        lua_sethook(
            lua(), [](lua_State* state, lua_Debug*) { luaL_error(state, "it does not end"); }, LUA_MASKCOUNT,
            static_cast<int>(text->size()) + 1000);
        // Mode "t" refuses precompiled chunks, and `lua_pcall` also catches the error that the
        // hook raises. A chunk that returns nothing yields nil, which fails the table check below.
        const bool ran = luaL_loadbufferx(lua(), text->data(), text->size(), "=map", "t") == LUA_OK &&
                         lua_pcall(lua(), 0, 1, 0) == LUA_OK;
        require(ran && lua_istable(lua(), -1), "it is not a map");
    }

    void require(bool holds, std::string_view problem) const {
        if (!holds) throw PlatformError(fmt::format("cannot load the map {}: {}", shownPath(path_), problem));
    }

    using Scalar = decltype(MapObject::properties)::mapped_type;

    // The kind must match exactly, as nothing is converted: `visible = "no"` gives the fallback.
    template <class Kind>
    Kind get(const char* key, Kind fallback = {}) const {
        lua_getfield(lua(), -1, key);
        const auto value = popScalar();
        return value && std::holds_alternative<Kind>(*value) ? std::get<Kind>(*value) : fallback;
    }

    // A missing extent reads as 0 and fails the check. The upper bound keeps columns times rows at
    // 2^28 or less, which fits an int. A fraction is cut off.
    int extent(const char* key) const {
        const auto value = get<double>(key);
        require(value >= 1 && value <= 16384, fmt::format("its {} is missing or absurd", key));
        return static_cast<int>(value);
    }

    /// Calls `visit` with each table of a list on top of the stack.
    template <class Visit>
    void each(const char* key, Visit visit) const {
        // While `visit` runs, the element lies on top of the list, so calls can nest. The walk
        // ends at the first entry that is no table; that entry is popped inside the branch, the
        // field itself after it.
        if (lua_getfield(lua(), -1, key) == LUA_TTABLE) {
            for (int index = 1; lua_rawgeti(lua(), -1, index) == LUA_TTABLE; ++index) {
                visit();
                lua_pop(lua(), 1);
            }
            lua_pop(lua(), 1);
        }
        lua_pop(lua(), 1);
    }

    std::vector<unsigned> cells() const {
        std::vector<unsigned> ids;
        if (lua_getfield(lua(), -1, "data") == LUA_TTABLE) ids.resize(lua_rawlen(lua(), -1));
        for (std::size_t index = 0; index < ids.size(); ++index) {
            lua_rawgeti(lua(), -1, static_cast<lua_Integer>(index) + 1);
            // An id with the top bit set exceeds a signed int, but its low 32 bits survive the
            // cast: 2147483653 is tile 5 with `flippedX`. What Lua cannot convert becomes 0, an
            // empty cell.
            ids[index] = static_cast<unsigned>(lua_tointeger(lua(), -1));
            lua_pop(lua(), 1);
        }
        lua_pop(lua(), 1);
        return ids;
    }

    MapObject object() const {
        MapObject object{.box = {get<double>("x"), get<double>("y"), get<double>("width"), get<double>("height")}};
        if (lua_getfield(lua(), -1, "properties") == LUA_TTABLE) {
            for (lua_pushnil(lua()); lua_next(lua(), -2) != 0;) {
                // Popping the value leaves the key on top, where `lua_next` needs it. The key's
                // type is tested first because `lua_tostring` would turn a number key into a
                // string in place and upset the walk.
                const auto value = popScalar();
                if (value && lua_type(lua(), -1) == LUA_TSTRING) object.properties[lua_tostring(lua(), -1)] = *value;
            }
        }
        lua_pop(lua(), 1);
        return object;
    }

private:
    lua_State* lua() const { return state_.get(); }

    std::optional<Scalar> popScalar() const {
        std::optional<Scalar> value;
        const int type = lua_type(lua(), -1);
        // The text is copied before the pop, after which Lua may free its own.
        if (type == LUA_TSTRING) value = std::string(lua_tostring(lua(), -1));
        if (type == LUA_TNUMBER) value = lua_tonumber(lua(), -1);
        if (type == LUA_TBOOLEAN) value = lua_toboolean(lua(), -1) != 0;
        lua_pop(lua(), 1);
        return value;
    }

    std::string path_;
    std::unique_ptr<lua_State, decltype(&lua_close)> state_{luaL_newstate(), lua_close};
};

/// Turns and mirrors a tile about its centre.
Look lookOf(unsigned cell, Vec2 tile) {
    const double x = cell & flippedX ? -1 : 1, y = cell & flippedY ? -1 : 1;
    // With scaling before the turn, an unmirrored cell takes (px, py) to (px, -py) and then to
    // (py, px), which swaps the axes.
    if (cell & transposed) return {.r = pi / 2, .sx = y, .sy = -x, .ox = tile.x / 2, .oy = tile.y / 2};
    return {.sx = x, .sy = y, .ox = tile.x / 2, .oy = tile.y / 2};
}

/// The cell at a distance, counted in cells, kept within 0 to `count`.
int cellIndex(double cells, int count) {
    // Clamping comes before the cast, since a double beyond the range of int has no defined
    // conversion.
    return cells > 0 ? static_cast<int>(std::min<double>(cells, count)) : 0;
}

template <class Kind>
const Kind* property(const MapObject& object, std::string_view name) {
    const auto found = object.properties.find(name);
    return found == object.properties.end() ? nullptr : std::get_if<Kind>(&found->second);
}

}  // namespace

std::string MapObject::text(std::string_view name) const {
    const auto* value = property<std::string>(*this, name);
    return value ? *value : "";
}

std::optional<double> MapObject::number(std::string_view name) const {
    const auto* value = property<double>(*this, name);
    return value ? std::optional(*value) : std::nullopt;
}

TileMap::TileMap(Graphics& graphics, const std::string& assetRoot, const std::string& path) {
    const Export file(assetRoot, path);
    columns_ = file.extent("width");
    rows_ = file.extent("height");
    tileSize_.x = file.extent("tilewidth");
    tileSize_.y = file.extent("tileheight");

    file.each("tilesets", [&] {
        file.require(!tileset_, "it has more than one tileset");
        // The image name is taken relative to the map's folder. Without a slash, `rfind` gives
        // npos, adding 1 wraps to 0, and the prefix is empty.
        tileset_ = graphics.newImage(path.substr(0, path.rfind('/') + 1) + file.get<std::string>("image"));
    });
    // This also guarantees at least one tile per row, by which `drawCells` divides.
    file.require(tileset_.w() >= tileSize_.x, "it has no tileset");

    file.each("layers", [&] {
        Layer& layer = layers_.emplace_back(Layer{file.get<std::string>("name"), file.get("visible", true)});
        // Objects are read before the type is looked at, because the return below skips only the
        // cells.
        file.each("objects", [&] { layer.objects.push_back(file.object()); });
        if (file.get<std::string>("type") != "tilelayer") return;
        layer.cells = file.cells();
        file.require(std::ssize(layer.cells) == columns_ * rows_,
                     fmt::format("the layer \"{}\" does not cover it", layer.name));
    });
}

const TileMap::Layer* TileMap::find(std::string_view name) const {
    const auto found = std::ranges::find(layers_, name, &Layer::name);
    return found == layers_.end() ? nullptr : &*found;
}

Vec2 TileMap::size() const {
    return {columns_ * tileSize_.x, rows_ * tileSize_.y};
}

// The span points into this map and must not outlive it.
std::span<const MapObject> TileMap::objects(std::string_view layer) const {
    const Layer* found = find(layer);
    return found ? found->objects : std::span<const MapObject>();
}

unsigned TileMap::tileAt(std::string_view layer, int column, int row) const {
    const Layer* found = find(layer);
    if (!found || found->cells.empty() || column < 0 || column >= columns_ || row < 0 || row >= rows_) return 0;
    return found->cells[row * columns_ + column] & idBits;
}

// Draws the layer even when it is marked invisible, unlike `draw`.
void TileMap::drawLayer(Graphics& graphics, std::string_view name) const {
    if (const Layer* layer = find(name)) drawCells(graphics, *layer);
}

void TileMap::draw(Graphics& graphics) const {
    for (const Layer& layer : layers_) {
        if (layer.visible) drawCells(graphics, layer);
    }
}

void TileMap::drawCells(Graphics& graphics, const Layer& layer) const {
    if (layer.cells.empty()) return;
    const auto [w, h] = tileSize_;
    const Rect view = graphics.visibleArea();
    // The right and bottom bounds are exclusive, hence the added 1: with 16-pixel tiles, a view
    // from 40 to 140 gives 2 and 9, so columns 2 to 8 are drawn.
    const int left = cellIndex(view.x / w, columns_), right = cellIndex((view.x + view.w) / w + 1, columns_);
    const int top = cellIndex(view.y / h, rows_), bottom = cellIndex((view.y + view.h) / h + 1, rows_);
    const auto tilesPerRow = static_cast<unsigned>(tileset_.w() / w);

    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const unsigned cell = layer.cells[row * columns_ + column];
            if ((cell & idBits) == 0) continue;
            // Ids start at 1. With 8 tiles per row, id 10 is tile 9, at column 1 and row 1 of the
            // image; the division must stay an integer one.
            const unsigned tile = (cell & idBits) - 1;
            graphics.draw(tileset_, {tile % tilesPerRow * w, tile / tilesPerRow * h, w, h}, (column + 0.5) * w,
                          (row + 0.5) * h, lookOf(cell, tileSize_));
        }
    }
}

}  // namespace k7
