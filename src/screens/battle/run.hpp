#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The hub's "go", once the screen has faded out: spends an oil charge and starts a run, or leads to the map when
/// there is no oil.
void startBattleDay(Modules& m);

}  // namespace k7
