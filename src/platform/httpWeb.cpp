#include "platform/http.hpp"

#include <emscripten.h>

namespace k7 {
namespace {

// clang-format off
EM_JS(bool, isAddress, (const char* url), {
    try {
        new URL(UTF8ToString(url));
        return true;
    } catch (error) {
        return false;
    }
});
// clang-format on

}  // namespace

// A page cannot wait for an answer, so there is no `httpSend` here: the browser's requests go through `HttpQueue`.

bool isBaseAddress(const std::string& url) {
    const std::string_view afterScheme = std::string_view(url).substr(url.find("://") + 1);
    return (url.starts_with("http://") || url.starts_with("https://")) && !afterScheme.starts_with("///") &&
           url.find_first_of("?#") == url.npos && isAddress(url.c_str());
}

}  // namespace k7
