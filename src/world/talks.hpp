#pragma once

#include "frame/modules.hpp"

/// What the map's people say and do when the player speaks to them.
namespace k7::talks {

/// Fills the oil tank for a barrel.
void loader(Modules& m);
/// Trades a lootbox for the thing that he wishes for.
void james(Modules& m);
/// With a console it may reach the Antenna Operator, who then joins the roster.
void antenna(Modules& m);

// These lead to another screen.
void pawnman(Modules& m);
void golfer(Modules& m);
void coffee(Modules& m);

// These only chat.
void enthusiast(Modules& m);
void drone(Modules& m);
void bandit(Modules& m);
void impulse(Modules& m);
void antennaOperator(Modules& m);

}  // namespace k7::talks
