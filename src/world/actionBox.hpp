#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "platform/tween.hpp"
#include "world/actionCallbacks.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

class Table;

/// An action zone or a sign.
struct Zone {
    /// Its label, and the key of its callback.
    std::string tag;
    std::string desc;
    /// What the avatar's test box must overlap. It starts at the centre of the rectangle drawn in the editor.
    Rect box;
    /// The collectable shown as its icon.
    std::optional<CollectableTag> texture = {};
    /// A price, paid once.
    std::optional<double> pay = {};
};

/// The map's zones: actions, signs and hidden rooms, and the locations that were bought.
class ActionBox : public Module {
public:
    explicit ActionBox(Modules& modules);

    /// After a victory: settles whatever the map was waiting for, and starts the scene that leads to the ending.
    void startClosingScene();

    /// The action zone in which the avatar stands, the last one of several. Null for none.
    const Zone* zoneUnderAvatar() const;
    /// Runs that zone's callback, after buying the zone if it is still for sale.
    void act();
    /// The avatar is in no hidden room, so they are all covered.
    bool isHideLayer() const;

    void newActionBox(Zone zone, std::function<void()> callback);
    /// The first with that tag, or null.
    Zone* getActionBoxByTag(std::string_view tag);
    void removeActionBoxByTag(const std::string& tag);
    bool isBoughtLocation(std::string_view tag) const;

    /// A converter's bar, which fills in that time.
    void showProgressBar(double seconds);
    void hideProgressBar();

    void update(double dt) { gamemapFluxGroup_.update(dt); }
    /// The panels of the zones under the avatar and the converter's bar, in canvas coordinates.
    void draw() const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

    std::vector<Zone> allActionBoxes, allSignBoxes;
    ActionCallbacks actionCallbacks;

private:
    bool isForSale(const Zone& zone) const { return zone.pay && !isBoughtLocation(zone.tag); }
    void buyLocation(const Zone& zone);
    void drawIcon(const Zone& zone) const;
    void drawDesc(const Zone& zone) const;
    void drawPrice(double price) const;
    /// The panels of the zones and signs under the avatar.
    void drawPanels() const;
    void drawProgressBar() const;

    std::vector<std::string> boughtLocations_;
    bool isProgressBar_ = false;
    /// The width of the bar's filled part.
    double progress_ = 0;
    TweenGroup gamemapFluxGroup_;
};

}  // namespace k7
