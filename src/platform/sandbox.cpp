#include "platform/sandbox.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/detail/sandboxState.hpp"
#include "platform/error.hpp"
#include "platform/strings.hpp"

namespace k7 {
namespace {

using State = Sandbox::State;
using Clock = std::chrono::steady_clock;

constexpr int instructionsPerCheck = 50;
/// Entering a function, and what the count's hook does then.
constexpr double callCost = 2;
/// What a binding does is not counted, so calling one has a price.
constexpr double bindingCost = 5000;
/// Building more than this at once is booked before the next instruction, rather than a few instructions later.
constexpr std::size_t bytesBookedAtOnce = 64 << 10;
constexpr std::size_t maxMessageBytes = 240;
constexpr const char* modulesKey = "sandbox modules";

/// How many extra arguments a function that takes them was called with. They are there from -1 down.
int extraArguments(lua_State* lua, lua_Debug* at) {
    const auto has = [&](int count) {
        if (!lua_getlocal(lua, at, -count)) return false;
        lua_pop(lua, 1);
        return true;
    };
    int low = 0, high = 1;
    for (; has(high); high *= 2) low = high;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (has(middle) ? low : high) = middle;
    }
    return low;
}

/// What a function is handed, which it may read through or move along without building anything: each value, and each
/// byte of a library function's texts, such as a number written out that it reads.
double handedSteps(lua_State* lua, lua_Debug* at) {
    if (!lua_getinfo(lua, "Su", at)) return 0;
    if (at->what[0] != 'C') return at->isvararg ? extraArguments(lua, at) : 0;
    // A library function's arguments are all that its stack holds when it is called.
    const int count = lua_gettop(lua);
    double steps = count;
    for (int index = 1; index <= count; ++index) {
        if (lua_type(lua, index) == LUA_TSTRING) steps += static_cast<double>(lua_rawlen(lua, index));
    }
    return steps;
}

/// Calls count too, since a library function can loop over others without a single instruction running, and by what
/// they are handed. The hook may be set from anywhere, even from inside the allocator.
void checkEvery(lua_State* lua, int instructions) {
    const auto check = [](lua_State* running, lua_Debug* at) {
        State& state = State::of(running);
        state.spend(at->event == LUA_HOOKCOUNT ? state.every
                                               : callCost + handedSteps(running, at) / stepsPerInstruction);
    };
    State::of(lua).every = instructions;
    lua_sethook(lua, check, LUA_MASKCOUNT | LUA_MASKCALL, instructions);
}

void* allocate(void* owner, void* block, std::size_t oldSize, std::size_t newSize) {
    State& state = *static_cast<State*>(owner);
    const std::size_t held = block ? oldSize : 0, others = state.memoryUsed - held;
    MemoryPool* pool = state.limits.pool.get();
    if (newSize == 0) {
        std::free(block);
        block = nullptr;
    } else {
        const std::size_t growth = newSize > held ? newSize - held : 0;
        // The shared pool first, so that it learns of every time it was too small.
        if (pool && !pool->take(growth)) return nullptr;
        void* const moved = newSize > state.limits.memoryBytes - others ? nullptr : std::realloc(block, newSize);
        if (!moved) {
            if (pool) pool->give(growth);
            return nullptr;
        }
        block = moved;
    }
    if (pool && newSize < held) pool->give(held - newSize);
    state.memoryUsed = others + newSize;
    // Every byte that the script or a library builds for it is work, and is booked by the hook.
    if (newSize > held) state.bytesBuilt += newSize - held;
    if (state.depth > 0 && state.bytesBuilt >= bytesBookedAtOnce && state.every != 1) checkEvery(state.lua, 1);
    return block;
}

/// What a binding does itself, decoding a picture say, has budgets of its own, and its time is none of the far guard's;
/// the script's code that it runs is the script's, however it is reached.
int callBinding(lua_State* lua) {
    State& state = State::of(lua);
    state.spend(bindingCost);
    if (const int module = lua_upvalueindex(2); lua_istable(lua, module)) {
        if (lua_gettop(lua) == 0 || !lua_rawequal(lua, 1, module)) luaL_error(lua, "a method is called with a colon");
    }
    const int given = lua_gettop(lua);
    Sandbox::Call call(lua);
    const char* failure = nullptr;
    {
        // The script's errors leave through here too.
        struct OwnTime {
            State& state;
            explicit OwnTime(State& given) : state(given) { state.bindingSince = Clock::now(); }
            ~OwnTime() { state.start += Clock::now() - state.bindingSince; }
        } ownTime(state);
        try {
            (*static_cast<Sandbox::Binding*>(lua_touserdata(lua, lua_upvalueindex(1))))(call);
        } catch (const std::exception& error) {
            // Kept by the script's world, since raising the error leaves this frame without unwinding it.
            failure = lua_pushstring(lua, error.what());
        }
    }
    if (failure) luaL_error(lua, "%s", failure);
    return lua_gettop(lua) - given;
}

/// A method's closure also holds its module, which then stands on top of the stack.
void pushBinding(State& state, Sandbox::Binding binding, bool isMethod) {
    lua_pushlightuserdata(state.lua, &state.bindings.emplace_back(std::move(binding)));
    if (isMethod) lua_pushvalue(state.lua, -2);
    lua_pushcclosure(state.lua, callBinding, isMethod ? 2 : 1);
}

/// Where an argument stands on the stack: after the module, in a method.
int slot(lua_State* lua, int index) {
    return index + lua_istable(lua, lua_upvalueindex(2));
}

int require(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 1);
    luaL_getsubtable(lua, LUA_REGISTRYINDEX, modulesKey);
    if (lua_getfield(lua, -1, name) == LUA_TNIL) luaL_error(lua, "module '%s' not found", name);
    return 1;
}

/// For work that can fail only when the limits leave no room for a script at all.
void setUp(State& state, const std::function<void()>& work) {
    if (const auto error = state.protect(work)) throw PlatformError("cannot set up a script: " + *error);
}

/// Much work inside the engine's instructions is booked before the next instruction; and where the engine may stop, at
/// once, since one instruction can walk a long chain of `__call`.
void bookInside(k7LuaMeter* meter, int mayStop) {
    State& state = *static_cast<State::Meter*>(meter)->state;
    if (state.depth == 0) return;
    if (mayStop) {
        state.spend(0);
    } else if (state.every != 1) {
        checkEvery(state.lua, 1);
    }
}

}  // namespace

State::State(SandboxLimits given) : limits(given), lua(lua_newstate(allocate, this)) {
    if (!lua) throw PlatformError("cannot set up a script: not enough memory");
    meter.steps = 0;
    meter.bookAt = bytesBookedAtOnce;
    meter.lua = lua;
    meter.book = bookInside;
    meter.state = this;
}

State::~State() {
    lua_close(lua);
}

State& State::of(lua_State* lua) {
    void* owner = nullptr;
    lua_getallocf(lua, &owner);
    return *static_cast<State*>(owner);
}

void State::spend(double instructions) {
    instructionsLeft -= instructions + static_cast<double>(bytesBuilt + meter.steps) / stepsPerInstruction;
    bytesBuilt = meter.steps = 0;
    // Outside a call from outside nothing of the script runs, since every way in is one.
    if (depth == 0) return;
    if (isStopping || instructionsLeft < 0) {
        // Counted out.
    } else if (std::chrono::duration<double>(Clock::now() - start).count() > seconds) {
        isOutOfTime = true;
    } else {
        if (every != instructionsPerCheck) checkEvery(lua, instructionsPerCheck);
        return;
    }
    // Whoever catches this error meets it again at the next instruction.
    isStopping = true;
    checkEvery(lua, 1);
    // Where the script was stopped: the running function, or the script's line that called a library function.
    lua_Debug at;
    for (int level = 0; level < 2 && lua_getstack(lua, level, &at); ++level) {
        if (lua_getinfo(lua, "Sl", &at) && at.currentline > 0) {
            lua_pushfstring(lua, "%s:%d: the script runs too long", at.short_src, at.currentline);
            lua_error(lua);
        }
    }
    lua_pushstring(lua, "the script runs too long");
    lua_error(lua);
}

void State::runFromBinding(const std::function<void()>& work) {
    // What the binding did so far is forgiven now, and its own time goes on when the script's code is done.
    struct ScriptTime {
        State& state;
        explicit ScriptTime(State& given) : state(given) { state.start += Clock::now() - state.bindingSince; }
        ~ScriptTime() { state.bindingSince = Clock::now(); }
    } scriptTime(*this);
    work();
}

double State::workDone() const {
    if (depth == 0) return spent;
    return spent + instructionsGiven - instructionsLeft +
           static_cast<double>(bytesBuilt + meter.steps) / stepsPerInstruction;
}

std::optional<std::string> State::protect(const std::function<void()>& work, double instructions) {
    if (!lua_checkstack(lua, 2)) return "stack overflow";
    const bool isOutermost = depth++ == 0;
    k7LuaMeter* const outer = k7LuaRunning;
    if (isOutermost) {
        k7LuaRunning = &meter;
        instructionsGiven = instructionsLeft = std::min({limits.instructions, allowance, instructions});
        seconds = std::min(limits.seconds, secondsAllowed);
        bytesBuilt = meter.steps = 0;
        isOutOfTime = isStopping = false;
        start = Clock::now();
        checkEvery(lua, instructionsPerCheck);
    }
    lua_pushcfunction(lua, [](lua_State* running) {
        (*static_cast<const std::function<void()>*>(lua_touserdata(running, 1)))();
        return 0;
    });
    lua_pushlightuserdata(lua, const_cast<std::function<void()>*>(&work));
    bool failed = false;
    const auto run = [&] { failed = lua_pcall(lua, 1, 0, 0) != LUA_OK; };
    // From inside, only a binding calls in.
    isOutermost ? run() : runFromBinding(run);
    if (isOutermost) {
        const double used = workDone() - spent;
        spent += used;
        allowance -= used;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        secondsAllowed -= seconds;
        secondsSpent += seconds;
        hasMetFarGuard = hasMetFarGuard || isOutOfTime;
        bytesBuilt = meter.steps = 0;
        k7LuaRunning = outer;
    }
    --depth;
    if (!failed) return {};

    // Turning any other value into text could run the script, or fail in turn.
    std::string message(lua_type(lua, -1) == LUA_TSTRING ? utf8Fit(lua_tostring(lua, -1), maxMessageBytes)
                                                         : "an error without a message");
    lua_pop(lua, 1);
    return message;
}

struct Sandbox::Function::Reference {
    /// Takes the function off the top of the stack.
    explicit Reference(lua_State* lua)
        : state(State::of(lua).shared_from_this()), key(luaL_ref(lua, LUA_REGISTRYINDEX)) {}
    Reference(const Reference&) = delete;
    ~Reference() { luaL_unref(state->lua, LUA_REGISTRYINDEX, key); }

    std::shared_ptr<State> state;
    int key;
};

Sandbox::Function::Outcome Sandbox::Function::call(double instructions) const {
    const auto reference = reference_;  // The call may end whatever owns this function.
    State& state = *reference->state;
    const double before = state.workDone();
    Outcome outcome;
    outcome.error = state.protect(
        [&] {
            lua_rawgeti(state.lua, LUA_REGISTRYINDEX, reference->key);
            lua_call(state.lua, 0, 0);
        },
        instructions);
    outcome.isOutOfTime = outcome.error && state.isOutOfTime;
    outcome.instructions = state.workDone() - before;
    return outcome;
}

bool MemoryPool::take(std::size_t bytes) {
    if (bytes > bytes_ - used_) {
        ++refusals_;
        return false;
    }
    if (parent_ && !parent_->take(bytes)) return false;
    used_ += bytes;
    return true;
}

void MemoryPool::give(std::size_t bytes) {
    used_ -= bytes;
    if (parent_) parent_->give(bytes);
}

Sandbox::Call::Call(lua_State* lua) : lua_(lua), count_(lua_gettop(lua) - slot(lua, 0)) {}

bool Sandbox::Call::has(int index) const {
    return !lua_isnoneornil(lua_, slot(lua_, index));
}

namespace {

/// A text is read through each time it is turned into a number.
std::optional<double> numberAt(lua_State* lua, int index) {
    if (lua_type(lua, index) == LUA_TSTRING) {
        State::of(lua).spend(static_cast<double>(lua_rawlen(lua, index)) / stepsPerInstruction);
    }
    int isNumber = 0;
    const double number = lua_tonumberx(lua, index, &isNumber);
    if (!isNumber || std::isnan(number)) return {};
    return number;
}

}  // namespace

bool Sandbox::Call::isNumber(int index) const {
    return numberAt(lua_, slot(lua_, index)).has_value();
}

double Sandbox::Call::number(int index) const {
    const auto number = numberAt(lua_, slot(lua_, index));
    luaL_argexpected(lua_, number.has_value(), slot(lua_, index), "number");
    return *number;
}

std::string_view Sandbox::Call::text(int index) const {
    return textAt(lua_, slot(lua_, index));
}

std::string Sandbox::Call::describe(int index) const {
    // A metatable's __tostring is the script's code.
    std::string description;
    State::of(lua_).runFromBinding([&] { description = luaL_tolstring(lua_, slot(lua_, index), nullptr); });
    lua_pop(lua_, 1);
    return description;
}

const Image& Sandbox::Call::image(int index) const {
    // A script cannot make a light userdata, and is given no other kind than these.
    luaL_argexpected(lua_, lua_islightuserdata(lua_, slot(lua_, index)), slot(lua_, index), "image");
    return *static_cast<const Image*>(lua_touserdata(lua_, slot(lua_, index)));
}

Sandbox::Function Sandbox::Call::optionalFunction(int index) const {
    if (!has(index)) return {};
    luaL_checktype(lua_, slot(lua_, index), LUA_TFUNCTION);
    lua_pushvalue(lua_, slot(lua_, index));
    return Function(std::make_shared<Function::Reference>(lua_));
}

void Sandbox::Call::give(const Image& image) {
    lua_pushlightuserdata(lua_, const_cast<Image*>(&image));
}

Sandbox::Sandbox(SandboxLimits limits, std::uint64_t seed) : state_(std::make_shared<State>(limits)) {
    lua_State* lua = state_->lua;
    setUp(*state_, [&] {
        openSafeLibraries(lua);
        lua_register(lua, "require", require);
        lua_getglobal(lua, "math");
        lua_getfield(lua, -1, "randomseed");
        lua_pushinteger(lua, static_cast<lua_Integer>(seed));
        lua_call(lua, 1, 0);
    });
}

void Sandbox::define(const char* name, Binding binding) {
    setUp(*state_, [&] {
        pushBinding(*state_, std::move(binding), false);
        lua_setglobal(state_->lua, name);
    });
}

void Sandbox::defineModule(const char* name, const std::vector<std::pair<const char*, Binding>>& methods) {
    lua_State* lua = state_->lua;
    setUp(*state_, [&] {
        luaL_getsubtable(lua, LUA_REGISTRYINDEX, modulesKey);
        luaL_getsubtable(lua, -1, name);
        for (const auto& [method, binding] : methods) {
            pushBinding(*state_, binding, true);
            lua_setfield(lua, -2, method);
        }
    });
}

Sandbox::Compiled Sandbox::compile(std::string_view source, const std::string& name) {
    lua_State* lua = state_->lua;
    Function chunk;
    const auto error = state_->protect([&] {
        if (luaL_loadbufferx(lua, source.data(), source.size(), ("@" + name).c_str(), "t") != LUA_OK) lua_error(lua);
        chunk = Function(std::make_shared<Function::Reference>(lua));
    });
    return {chunk, error.value_or("")};
}

Sandbox::Function Sandbox::globalFunction(const char* name) {
    lua_State* lua = state_->lua;
    Function function;
    state_->protect([&] {
        if (lua_getglobal(lua, name) == LUA_TFUNCTION) function = Function(std::make_shared<Function::Reference>(lua));
    });
    return function;
}

void Sandbox::allow(double instructions, double seconds) {
    state_->allowance = instructions;
    state_->secondsAllowed = seconds;
    state_->hasMetFarGuard = false;
}

double Sandbox::spent() const {
    return state_->workDone();
}

double Sandbox::secondsSpent() const {
    return state_->secondsSpent;
}

bool Sandbox::hasMetFarGuard() const {
    return state_->hasMetFarGuard;
}

void Sandbox::collectGarbage() {
    state_->protect([&] { lua_gc(state_->lua, LUA_GCCOLLECT); });
}

}  // namespace k7
