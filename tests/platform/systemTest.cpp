#include <gtest/gtest.h>

#include "platform/platform.hpp"

namespace k7 {
namespace {

// The console's `platform` and the game's choice of fullscreen go by it.
TEST(System, IsNamedAsThePlayerKnowsIt) {
#ifdef _WIN32
    EXPECT_EQ(systemName(), "Windows");
#else
    EXPECT_EQ(systemName(), "Linux");
#endif
}

}  // namespace
}  // namespace k7
