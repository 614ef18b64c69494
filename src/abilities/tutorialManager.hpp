#pragma once

#include "frame/modules.hpp"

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
};

}  // namespace k7
