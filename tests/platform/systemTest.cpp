#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace k7 {
namespace {

// The console's `platform` and the game's choice of fullscreen go by it.
TEST(System, IsNamedAsThePlayerKnowsIt) {
#ifdef _WIN32
    EXPECT_EQ(systemName(), "Windows");
#elif defined(__EMSCRIPTEN__)
    EXPECT_EQ(systemName(), "Emscripten");
#else
    EXPECT_EQ(systemName(), "Linux");
#endif
}

// The hardware cursor and the fullscreen switch are for a mouse, the map's direction buttons for a finger, and a system
// that is neither gets neither.
TEST(System, TheMainPointerGoesByTheSystem) {
    const std::pair<const char*, Pointer> systems[] = {
        {"Windows", Pointer::mouse},  {"Linux", Pointer::mouse}, {"OS X", Pointer::mouse},
        {"Android", Pointer::finger}, {"iOS", Pointer::other},
    };
    for (const auto& [name, pointer] : systems) EXPECT_EQ(mainPointer(name), pointer) << name;
#ifdef __EMSCRIPTEN__
    // Outside a page there is no finger to be seen.
    EXPECT_EQ(mainPointer(systemName()), Pointer::mouse);
#endif
}

}  // namespace
}  // namespace k7
