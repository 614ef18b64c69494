#pragma once

#include "frame/modules.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace k7 {

/// The assistant who explains a character's first day.
class TutorialManager : public Module {
public:
    explicit TutorialManager(Modules& modules);

    void update(double dt);
    /// Says the next line, while the assistant is on.
    void initSpeech();
    void drawHelper() const;

    bool isHelper = false;

private:
    void drawIllustration() const;

    struct {
        double x = 576, y = 256;
        std::string_view text = "...";
        double elapsedTime = 0;
        /// It is on its way to the line's place.
        bool isSpeak = false;
    } helper_;
    /// The next line, from 1. The whole talk is given once; later first days get only the goodbye.
    int speechIndex_ = 1;

    TweenGroup tutorialFluxGroup_;
    Timer tutorialTimer_;
    Image texture_ = m.texture("assistant");
    Image plus_ = m.texture("upgrade/plus"), travel_ = m.texture("characters/travel");
};

}  // namespace k7
