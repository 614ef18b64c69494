#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The places that a run passes through, and the wipe from one to the next.
class BackdropChanger : public Module {
public:
    using Module::Module;

    /// The place where a run starts.
    void init();
    /// After a kill: moves on to the next place when the run has reached its mark.
    void backgroundChanger();
    void drawWipe() const;

private:
    double wipeWidth_ = 0;
};

}  // namespace k7
