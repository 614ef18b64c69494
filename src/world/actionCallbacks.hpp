#pragma once

#include <functional>
#include <map>
#include <string>

#include "frame/modules.hpp"

namespace k7 {

/// What the action control does in a zone, by the zone's tag.
using ActionCallbacks = std::map<std::string, std::function<void()>, std::less<>>;

/// Those of all fixed zones: teleports, doors, machines and talks.
ActionCallbacks makeActionCallbacks(Modules& m);

}  // namespace k7
