#pragma once

#include <functional>
#include <string>

#include "frame/modules.hpp"
#include "platform/tween.hpp"

namespace k7 {

/// The two cards that slide down from the top: the song that plays, and a piece of information.
class Cards : public Module {
public:
    struct Card {
        std::string title, desc;
        Image texture;
        double h;
        double y = -256;
        bool isTweening = false;
    };

    /// `isMusicMuted` hides the song's card, and `isHelper` keeps it from sliding in.
    Cards(Modules& modules, std::function<bool()> isMusicMuted, std::function<bool()> isHelper);

    void initMusicFact(std::string title, std::string desc);
    void showMusicFact();
    void drawMusicFact() const;

    void showInfoFact(std::string title, std::string desc);
    void drawInfoFact() const;

    Card musicFact, infoFact;

private:
    void slide(Card& card, Ease ease);
    void draw(const Card& card) const;

    std::function<bool()> isMusicMuted_, isHelper_;
};

}  // namespace k7
