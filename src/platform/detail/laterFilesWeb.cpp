#include <emscripten.h>

#include "platform/detail/laterFiles.hpp"

namespace k7::laterFiles {
namespace {

// The page lists them, by their paths in the program's files, and fetches one when asked (index.html).
// clang-format off
EM_JS(bool, isListed, (const char* path), {
    return !!(Module.laterFiles && Module.laterFiles.has(PATH.normalize(UTF8ToString(path))));
});

EM_JS(bool, hasCome, (const char* path), {
    const name = PATH.normalize(UTF8ToString(path));
    if (FS.analyzePath(name).exists) return true;
    if (Module.fetchLater) Module.fetchLater(name);
    return false;
});
// clang-format on

}  // namespace

bool isLater(const std::string& path) {
    return isListed(path.c_str());
}

bool arrived(const std::string& path) {
    return hasCome(path.c_str());
}

}  // namespace k7::laterFiles
