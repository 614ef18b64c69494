/*
 * Treats every file as present, so callers never wait.
 */
#include "platform/detail/laterFiles.hpp"

namespace k7::laterFiles {

bool isLater(const std::string&) {
    return false;
}

bool arrived(const std::string&) {
    return true;
}

}  // namespace k7::laterFiles
