#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "services/audioNames.hpp"

namespace k7 {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The guide goes to mod makers without the code, so it lists the names of the game's sounds itself, as
// tools/guideSounds.py writes them from the table.
TEST(ModdingGuide, ListsExactlyTheSoundsThatPlaySoundTakes) {
    std::ostringstream read;
    read << std::ifstream(fs::u8path(KAVREL7_SOURCE_DIR) / ".." / "docs" / "modding.md", std::ios::binary).rdbuf();
    const std::string guide = std::move(read).str();
    const std::string heading = "\n## The game's sounds\n\n";
    const std::size_t section = guide.find(heading);
    ASSERT_NE(section, std::string::npos) << "the guide has no section of the game's sounds";
    // Its first paragraph introduces the list, and the second is the list.
    const std::size_t list = guide.find("\n\n", section + heading.size());
    ASSERT_NE(list, std::string::npos);
    const std::string names = guide.substr(list + 2, guide.find("\n\n", list + 2) - (list + 2));

    std::vector<std::string> listed;
    const std::regex quoted("`([^`]*)`");
    for (auto it = std::sregex_iterator(names.begin(), names.end(), quoted); it != std::sregex_iterator(); ++it) {
        listed.push_back((*it)[1]);
    }
    std::vector<std::string> table(std::begin(soundNames), std::end(soundNames));
    std::ranges::sort(listed);
    std::ranges::sort(table);
    EXPECT_EQ(listed, table) << "run tools/guideSounds.py";
}

}  // namespace
}  // namespace k7
