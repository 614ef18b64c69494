#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/modules.hpp"

namespace k7 {

/// The folder "mods" as a mod sees it: the one in the save folder laid over the one beside the assets. Paths start with
/// "mods/", and none leads out.
class ModFiles {
public:
    explicit ModFiles(const Platform& platform);

    /// The real path.
    std::optional<std::string> find(std::string_view path) const;
    /// The names in a folder, sorted.
    std::vector<std::string> list(std::string_view path) const;
    std::optional<std::string> read(std::string_view path) const;
    /// The real path of a picture. Throws PlatformError when there is none.
    std::string picture(std::string_view path) const;

private:
    std::vector<std::string> findAll(std::string_view path) const;

    std::vector<std::string> roots_;
};

}  // namespace k7
