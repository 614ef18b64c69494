#include <algorithm>

#include "platform/detail/sandboxState.hpp"

// Instructions are counted by a hook, and what is built by the allocator. The hook does not run in a finaliser, in the
// message handler of an error that it has raised itself, inside a library function, or while the collector follows a
// chain through a weak table, which can take minutes. Those are the holes that are closed here, and the library's loops
// that build nothing are booked by what they read.

namespace k7 {
namespace {

/// Where the copy of a metatable keeps the one that the script gave.
constexpr int givenMetatable = 1;

void spendSteps(lua_State* lua, double steps) {
    Sandbox::State::of(lua).spend(steps / stepsPerInstruction);
}

/// Where a search begins that the third argument starts, counted from the end when negative, as the library counts.
std::size_t startAt(lua_State* lua, std::size_t length) {
    const lua_Integer given = luaL_optinteger(lua, 3, 1);
    if (given > 0) return static_cast<std::size_t>(given) - 1;
    return given == 0 || given < -static_cast<lua_Integer>(length) ? 0 : length - (0ull - given);
}

/// Working out the cost takes time too: a step for each place of the subject and byte of the pattern, and an
/// instruction for each byte of the pattern, which is read into items first.
double reckoningSteps(std::string_view subject, std::string_view pattern) {
    return (static_cast<double>(subject.size()) + stepsPerInstruction) * (pattern.size() + 1.0);
}

template <bool isEvery = false>
void beforeMatch(lua_State* lua) {
    const std::string_view subject = textAt(lua, 1), pattern = textAt(lua, 2);
    spendSteps(lua, reckoningSteps(subject, pattern));
    // gmatch takes a start and no anchor.
    const PatternSearch search{.start = startAt(lua, subject.size()), .isEvery = isEvery, .knowsAnchor = !isEvery};
    spendSteps(lua, patternCost(subject, pattern, search));
}

void beforeFind(lua_State* lua) {
    const bool isPlain = lua_toboolean(lua, 4);
    isPlain ? spendSteps(lua, 1.0 * textAt(lua, 1).size() * textAt(lua, 2).size()) : beforeMatch(lua);
}

void beforeGsub(lua_State* lua) {
    const std::string_view subject = textAt(lua, 1), pattern = textAt(lua, 2);
    spendSteps(lua, reckoningSteps(subject, pattern));
    spendSteps(lua, patternCost(subject, pattern, {.isEvery = true}));
    // The replacement is read through for every match, and need not add a byte to the result.
    if (lua_type(lua, 3) == LUA_TSTRING) spendSteps(lua, (textAt(lua, 1).size() + 1.0) * textAt(lua, 3).size());
}

void beforeRep(lua_State* lua) {
    spendSteps(lua, std::max(static_cast<double>(luaL_checkinteger(lua, 2)), 0.0));
}

void beforeMove(lua_State* lua) {
    const lua_Integer first = luaL_checkinteger(lua, 2), last = luaL_checkinteger(lua, 3);
    if (last > first) spendSteps(lua, static_cast<double>(0ull + last - first));
}

/// The elements from `first` to `last`, as the library reads them; the list's length may run the script's __len.
double elementsBetween(lua_State* lua, int first, int last) {
    const lua_Integer from = luaL_optinteger(lua, first, 1);
    const lua_Integer to = lua_isnoneornil(lua, last) ? luaL_len(lua, 1) : luaL_checkinteger(lua, last);
    return to >= from ? static_cast<double>(0ull + to - from) + 1 : 0;
}

/// These visit every element between two places, and need not build anything for it: each costs an instruction.
void beforeConcat(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TTABLE);
    spendSteps(lua, stepsPerInstruction * elementsBetween(lua, 3, 4));
}

void beforeUnpack(lua_State* lua) {
    spendSteps(lua, stepsPerInstruction * elementsBetween(lua, 2, 3));
}

/// A format is read an option at a time, which takes several steps for each of its bytes.
void beforePack(lua_State* lua) {
    constexpr double stepsPerByte = 4;
    spendSteps(lua, stepsPerByte * static_cast<double>(textAt(lua, 1).size()));
}

/// As many values as it gives, which is at most the text's length: each costs an instruction, as unpacking does.
void beforeByte(lua_State* lua) {
    const auto length = static_cast<lua_Integer>(textAt(lua, 1).size());
    // Counted from the end when negative, as the library counts.
    const auto place = [&](lua_Integer position, lua_Integer before) {
        if (position >= 0) return std::min(position, length);
        return position < -length ? before : length + position + 1;
    };
    const lua_Integer first = std::max(place(luaL_optinteger(lua, 2, 1), 1), lua_Integer{1});
    const lua_Integer last = place(luaL_optinteger(lua, 3, first), 0);
    if (last >= first) spendSteps(lua, stepsPerInstruction * static_cast<double>(last - first + 1));
}

/// Inserting or removing at a position shifts the rest of the list, and a few elements can give it a huge length.
template <int argumentsWithPosition>
void beforeShift(lua_State* lua) {
    if (lua_gettop(lua) < argumentsWithPosition) return;
    luaL_checktype(lua, 1, LUA_TTABLE);
    luaL_argcheck(lua, luaL_getmetafield(lua, 1, "__len") == LUA_TNIL, 1, "a list with __len cannot be shifted");
    const lua_Integer position = luaL_optinteger(lua, 2, 0);
    const lua_Unsigned length = lua_rawlen(lua, 1);
    if (position > 0 && length > 0ull + position) spendSteps(lua, static_cast<double>(length - position));
}

/// Comparing through a function lets the hook run; the engine books the texts that the comparisons read.
void beforeSort(lua_State* lua) {
    if (!lua_isnoneornil(lua, 2)) return;
    lua_settop(lua, 1);
    lua_pushcfunction(lua, [](lua_State* running) {
        lua_pushboolean(running, lua_compare(running, 1, 2, LUA_OPLT));
        return 1;
    });
}

/// It reads its text through without building anything.
void beforeTonumber(lua_State* lua) {
    if (lua_type(lua, 1) == LUA_TSTRING) spendSteps(lua, static_cast<double>(textAt(lua, 1).size()));
}

/// The table gets a copy of the metamethods, which the script cannot reach, so that nothing can be slipped in later.
void beforeSetmetatable(lua_State* lua) {
    if (!lua_istable(lua, 2)) return;
    lua_settop(lua, 2);
    lua_newtable(lua);
    for (lua_pushnil(lua); lua_next(lua, 2); lua_settop(lua, 4)) {
        spendSteps(lua, stepsPerInstruction);
        const std::string_view key = lua_type(lua, 4) == LUA_TSTRING ? textAt(lua, 4) : "";
        luaL_argcheck(lua, key != "__gc" && key != "__mode", 2, "finalisers and weak tables are not allowed");
        if (!key.starts_with("__")) continue;
        lua_pushvalue(lua, 4);
        lua_insert(lua, 5);
        lua_rawset(lua, 3);
    }
    lua_insert(lua, 2);
    lua_rawseti(lua, 2, givenMetatable);
}

int getmetatable(lua_State* lua) {
    luaL_checkany(lua, 1);
    if (luaL_getmetafield(lua, 1, "__metatable") != LUA_TNIL) return 1;
    if (!lua_getmetatable(lua, 1)) {
        lua_pushnil(lua);
    } else if (lua_istable(lua, 1)) {
        lua_rawgeti(lua, -1, givenMetatable);
    }
    return 1;
}

struct Guard {
    const char *library, *name;
    void (*before)(lua_State*);
};

constexpr Guard guards[] = {
    {"string", "find", beforeFind},
    {"string", "match", beforeMatch<>},
    {"string", "gmatch", beforeMatch<true>},
    {"string", "gsub", beforeGsub},
    {"string", "rep", beforeRep},
    {"string", "byte", beforeByte},
    {"string", "pack", beforePack},
    {"string", "packsize", beforePack},
    {"string", "unpack", beforePack},
    {"table", "concat", beforeConcat},
    {"table", "unpack", beforeUnpack},
    {"table", "move", beforeMove},
    {"table", "insert", beforeShift<3>},
    {"table", "remove", beforeShift<2>},
    {"table", "sort", beforeSort},
    {LUA_GNAME, "setmetatable", beforeSetmetatable},
    {LUA_GNAME, "tonumber", beforeTonumber},
};

constexpr std::pair<const char*, const char*> removed[] = {
    {LUA_GNAME, "collectgarbage"}, {LUA_GNAME, "dofile"}, {LUA_GNAME, "load"}, {LUA_GNAME, "loadfile"},
    {LUA_GNAME, "print"},          {LUA_GNAME, "warn"},   {"string", "dump"},
};

int callGuarded(lua_State* lua) {
    guards[lua_tointeger(lua, lua_upvalueindex(1))].before(lua);
    return lua_tocfunction(lua, lua_upvalueindex(2))(lua);
}

/// Its handler runs as an ordinary call, once the error has been caught.
int xpcall(lua_State* lua) {
    luaL_checktype(lua, 2, LUA_TFUNCTION);
    lua_pushvalue(lua, 2);
    lua_remove(lua, 2);
    lua_insert(lua, 1);
    const bool succeeded = lua_pcall(lua, lua_gettop(lua) - 2, LUA_MULTRET, 0) == LUA_OK;
    if (succeeded) {
        lua_remove(lua, 1);
    } else {
        lua_pcall(lua, 1, 1, 0);
    }
    luaL_checkstack(lua, 1, nullptr);
    lua_pushboolean(lua, succeeded);
    lua_insert(lua, 1);
    return lua_gettop(lua);
}

}  // namespace

void openSafeLibraries(lua_State* lua) {
    constexpr luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base}, {"string", luaopen_string}, {"table", luaopen_table}, {"math", luaopen_math}};
    for (const auto& [name, open] : libraries) {
        luaL_requiref(lua, name, open, true);
        lua_pop(lua, 1);
    }
    for (const auto& [library, name] : removed) {
        lua_getglobal(lua, library);
        lua_pushnil(lua);
        lua_setfield(lua, -2, name);
        lua_pop(lua, 1);
    }
    for (const Guard& guard : guards) {
        lua_getglobal(lua, guard.library);
        lua_pushinteger(lua, &guard - guards);
        lua_getfield(lua, -2, guard.name);
        lua_pushcclosure(lua, callGuarded, 2);
        lua_setfield(lua, -2, guard.name);
        lua_pop(lua, 1);
    }
    lua_register(lua, "getmetatable", getmetatable);
    lua_register(lua, "xpcall", xpcall);
}

}  // namespace k7
