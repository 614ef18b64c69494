#pragma once

#include <optional>
#include <string>

#include "abilities/item/itemTypes.hpp"
#include "abilities/spells/spellTypes.hpp"
#include "frame/modules.hpp"
#include "platform/tween.hpp"

namespace k7 {

/// The five panels that slide over the screen. They keep moving while the game is paused.
class Message : public Module {
public:
    using Module::Module;

    /// The banner at the top edge, for 3 s.
    void init(std::string title);
    /// A newly found item; pauses the game for 3 s.
    void initItem(ItemTag tag, std::optional<double> bonus);
    /// A held item; pauses the game until it is closed.
    void initPickedItem(ItemTag tag, double bonus);
    void initSpell(SpellTag tag, std::string_view desc);
    /// The run's statistics.
    void initCard(std::string title);
    /// The banner that falls through the whole screen, for 3 s, during which the player cannot strike.
    void initMutator(std::string tag, std::string desc, Image img = {});

    /// Each closes its panel when that is open and the point lies outside it.
    void closeItem(Vec2 point);
    void closeSpell(Vec2 point);
    void closeCard(Vec2 point);
    /// Each closes its panel, even while that is still coming in. A newly found item's card goes only while another
    /// panel holds the lock.
    void dismissItem();
    void dismissSpell();
    void dismissCard();
    /// Takes every panel away at once, and ends the pause.
    void closeAll();

    void update(double dt);
    void draw() const;
    void drawMutator() const;

    /// Where the item panel's "Throw" stands now; off the canvas while the panel is closed.
    Rect throwBox() const;

    // A panel is active from the start of its way in to the end of its way out.
    struct InfoPanel {
        bool isActivate = false;
        double y = -56;
        std::string title;
    } info;
    struct ItemPanel {
        bool isActivate = false;
        double y = 720;
        bool closesItself = false;
        /// Counts the openings, so that the end of an earlier one leaves a later one alone.
        int shown = 0;
        ItemTag title = "jar";
        std::string bonus;
    } item;
    struct SpellPanel {
        bool isActivate = false;
        double y = 720;
        SpellTag title = "superKick";
        std::string desc;
    } spell;
    struct CardPanel {
        bool isActivate = false;
        double x = 1280, bx = 1780;
        std::string title;
    } card;
    struct MutatorPanel {
        bool isActivate = false;
        double y = -1280;
        std::string tag, desc;
        Image img;
    } mutator;
    /// One of the panels that wait for a click is open, and keeps the others shut.
    bool windowBlock = false;

private:
    bool mayOpen(bool isActivate) const { return !isActivate && !windowBlock && messageFluxGroup_.empty(); }
    void openItem(ItemTag tag, std::optional<double> bonus);
    void closedItem();
    void drawInfo() const;
    void drawItem() const;
    void drawSpell() const;
    void drawCard() const;
    void drawBuffsAndMarkers() const;
    void drawIcon(const Image& icon, double y) const;

    TweenGroup messageFluxGroup_;
    Image infoWindow_ = m.texture("backgrounds/message"), itemWindow_ = m.texture("backgrounds/itemMenu");
    Image cardWindow_ = m.texture("backgrounds/buffMenu"), buffWindow_ = m.texture("backgrounds/buffWindow");
    Image mutatorWindow_ = m.texture("backgrounds/mutatorWindow");
};

}  // namespace k7
