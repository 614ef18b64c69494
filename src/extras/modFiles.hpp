#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "extras/modBudget.hpp"
#include "frame/modules.hpp"
#include "platform/error.hpp"

namespace k7 {

/// The folder "mods" as a mod sees it: the one in the save folder laid over the one beside the assets. Paths start with
/// "mods/", and none leads out.
///
/// What a listing has shown is kept, so that each folder is read once, until `rescan`.
class ModFiles {
public:
    explicit ModFiles(const Platform& platform);

    /// The real path.
    std::optional<std::string> find(std::string_view path) const;
    /// The names in a folder, sorted.
    std::vector<std::string> list(std::string_view path) const;
    std::optional<std::string> read(std::string_view path) const;
    /// The real path of a picture. Throws PlatformError, saying why, when there is none.
    std::string picture(std::string_view path) const;
    /// Why a path that `find` does not find names nothing that a mod may use.
    std::string whyNot(std::string_view path) const;
    /// Forgets what the folders held, which may have changed since.
    void rescan();
    /// Does the work with the real path of a file, and tells of a failure with the path that the mod gave.
    template <class Work>
    static auto withPath(std::string_view path, const std::string& real, Work work) {
        try {
            return work(real);
        } catch (const OverBudget&) {
            throw;
        } catch (const PlatformError& error) {
            throw PlatformError(shownWith(error.what(), real, path));
        }
    }

private:
    static std::string shownWith(std::string message, const std::string& real, std::string_view path);
    /// The real path in one of the folders "mods", or nothing.
    std::optional<std::string> findIn(std::size_t root, std::string_view relative) const;
    const std::optional<std::string>& realRoot(std::size_t root) const;

    std::vector<std::string> roots_;
    /// For each root: its real path, once asked for; the real paths of what its listings showed, by the path relative
    /// to it; and the folders that have been listed whole, so that anything else in them is known not to be there.
    struct Seen {
        std::optional<std::optional<std::string>> real = {};
        std::map<std::string, std::string, std::less<>> paths = {};
        std::set<std::string, std::less<>> listed = {};
    };
    mutable std::vector<Seen> seen_;
};

}  // namespace k7
