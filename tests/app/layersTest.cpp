#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "support/sources.hpp"

namespace k7 {

TEST(Layers, EveryIncludePointsDownOrAcrossTheModules) {
    // The modules' folders share a layer and call one another. The earlier arcade game stands on the platform alone,
    // and the game does not include it.
    const std::map<std::string, int> layer{{"platform", 0},  {"frame", 1},   {"services", 2}, {"battle", 2},
                                           {"abilities", 2}, {"world", 2},   {"extras", 2},   {"screens", 3},
                                           {"app", 4},       {"leftover", 1}};
    const std::regex include(R"re(#include "([a-z]+)/)re");
    std::size_t checked = 0;
    for (const SourceFile& file : sourceFiles()) {
        const std::string folder(file.folder());
        ASSERT_TRUE(layer.contains(folder)) << file.path;
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), include), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (!layer.contains(target)) continue;
            ++checked;
            const bool down = layer.at(target) <= layer.at(folder);
            const bool arcade = (folder == "leftover") != (target == "leftover") && target != "platform";
            EXPECT_TRUE(down && !arcade) << file.path << ':' << file.line(it->position()) << " includes " << target;
        }
    }
    EXPECT_GT(checked, 1000u);
}

}  // namespace k7
