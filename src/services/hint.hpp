#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/text.hpp"

namespace k7 {

struct HintStyle {
    /// Without x a hint is centred, and without y it stands under the other text hints.
    std::optional<double> x = {}, y = {};
    Face font = Face::main;
    /// The caption of an image hint is always terracotta.
    Color color = palette::cream;
    /// On a dark plate, and translated.
    bool bg = true;
};

/// The default style, at a place.
inline HintStyle at(Vec2 place, Color color = palette::cream) {
    return {.x = place.x, .y = place.y, .color = color};
}

/// Short-lived feedback over the screen. Lifetimes count frames, not seconds.
class Hint : public Module {
public:
    struct Record {
        std::string tag;
        int totalTime;
        double x, y;
        HintStyle style;
        std::string stackTag = {};
        Image texture = {};
        bool border = true, marker = false;
        int lifetime = 0;
    };
    using List = std::vector<std::shared_ptr<Record>>;

    using Module::Module;

    void createHint(std::string tag, int totalTime, HintStyle style = {});
    /// While a hint of this stack lives, a number is added to it and any other text replaces its own.
    void createHintStack(std::string_view stackTag, std::string tag, int totalTime, HintStyle style = {});
    /// Dark, without outline or plate.
    void createHintPlainText(std::string tag, int totalTime, HintStyle style = {});
    /// Stays where it is put.
    void createInfoHint(std::string tag, int totalTime, HintStyle style = {});
    void createImageHint(std::string tag, Image texture, int totalTime, HintStyle style = {});
    /// The prefix goes before a new hint's text only.
    void createImageHintStack(std::string_view stackTag, std::string tag, Image texture, int totalTime,
                              HintStyle style = {}, std::string_view prefix = {});
    /// With its picture at half size.
    void createImageHintMarker(std::string tag, Image texture, int totalTime, HintStyle style = {});

    /// Ages all hints and lets them glide up, which keeps the default tween group busy.
    void update();
    /// Ages the text hints where they stand.
    void staticUpdate();
    /// Ages the image hints and lets them glide to a height above the map's avatar.
    void gamemapUpdate(double explorerY);
    void draw() const;
    /// Drops the text hints; the others stay.
    void removeAll() { allHints.clear(); }

    List allHints, allImageHints, allInfoHints;

private:
    Record& add(List& list, std::string tag, int totalTime, HintStyle style, std::string_view measured);
    void glide(List& list, double seconds, double y);
};

}  // namespace k7
