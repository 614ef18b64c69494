#include "extras/modFiles.hpp"

#include <fmt/core.h>

#include <set>

#include "platform/error.hpp"
#include "platform/platform.hpp"

namespace k7 {

ModFiles::ModFiles(const Platform& platform) {
    for (const std::string& folder : {platform.saves.path(), platform.assetRoot}) {
        if (!folder.empty()) roots_.push_back(folder + "/mods");
    }
}

std::vector<std::string> ModFiles::findAll(std::string_view path) const {
    constexpr std::string_view prefix = "mods/";
    if (!path.starts_with(prefix)) return {};
    std::vector<std::string> found;
    for (const std::string& root : roots_) {
        if (auto real = resolveInside(root, path.substr(prefix.size()))) found.push_back(std::move(*real));
    }
    return found;
}

std::optional<std::string> ModFiles::find(std::string_view path) const {
    const std::vector<std::string> found = findAll(path);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<std::string> ModFiles::list(std::string_view path) const {
    std::set<std::string> names;
    for (const std::string& folder : findAll(path)) {
        for (std::string& name : listFolder(folder)) names.insert(std::move(name));
    }
    return {names.begin(), names.end()};
}

std::optional<std::string> ModFiles::read(std::string_view path) const {
    constexpr std::size_t maxBytes = 256 << 10;
    const auto real = find(path);
    return real ? readFile(*real, maxBytes) : std::nullopt;
}

std::string ModFiles::picture(std::string_view path) const {
    auto real = find(path);
    if (!real) throw PlatformError(fmt::format("the mods folders hold no picture {}", path));
    return std::move(*real);
}

}  // namespace k7
