// The engine's side of its hooks (sandboxHooks.h): the sandbox sets the meter while it runs a call.

#include <random>

#include "sandboxHooks.h"

namespace {

uint64_t draw() {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device();
}

}  // namespace

extern "C" {

thread_local k7LuaMeter* k7LuaRunning = nullptr;
uint64_t k7LuaKeySeed[2] = {draw(), draw()};

unsigned int k7LuaSeed() {
    return static_cast<unsigned int>(draw());
}
}
