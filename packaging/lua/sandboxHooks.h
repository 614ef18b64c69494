/*
** What the game's sandbox hooks into the script engine, which is built with
** sandbox.patch and includes this from llimits.h. The engine's own loops that
** run inside one instruction charge their steps here, and its hashes of numbers
** are seeded like those of texts.
*/
#ifndef sandboxHooks_h
#define sandboxHooks_h

#include <stddef.h>
#include <stdint.h>

struct lua_State;

/*
** The sandbox whose call runs on this thread counts with one of these. Steps
** are added up in 'steps' and, once there are 'bookAt' of them, 'book' is
** called: to be booked before the next instruction, or at once where
** 'mayStop' is set, which may raise the script's error there.
*/
struct k7LuaMeter {
  size_t steps, bookAt;
  struct lua_State *lua;
  void (*book)(struct k7LuaMeter *meter, int mayStop);
};

extern "C" {
extern thread_local struct k7LuaMeter *k7LuaRunning;
/* Drawn when the program starts, for the hashes of numbers. */
extern uint64_t k7LuaKeySeed[2];
/* A seed for the hashes of texts, drawn anew for every world. */
unsigned int k7LuaSeed(void);
}

/* Where raising an error would leave the engine in between. */
static inline void luai_charge(size_t steps) {
  struct k7LuaMeter *meter = k7LuaRunning;
  if (meter && (meter->steps += steps) >= meter->bookAt) meter->book(meter, 0);
}

/* Where the engine may raise an error itself. */
static inline void luai_chargeorstop(struct lua_State *L, size_t steps) {
  struct k7LuaMeter *meter = k7LuaRunning;
  if (meter && meter->lua == L && (meter->steps += steps) >= meter->bookAt)
    meter->book(meter, 1);
}

/* A mix of all the bits of a number key with the seed, after that of hashes
** of 64 bits in MurmurHash3, so that every bit of the key moves the low bits. */
static inline uint64_t luai_mixkey(uint64_t key) {
  key ^= k7LuaKeySeed[0];
  key ^= key >> 33;
  key *= UINT64_C(0xff51afd7ed558ccd);
  key ^= key >> 33;
  key ^= k7LuaKeySeed[1];
  key *= UINT64_C(0xc4ceb9fe1a85ec53);
  key ^= key >> 33;
  return key;
}

/* An integer key keeps its lowest bits, so that keys that follow one another
** lie side by side in memory as they would unseeded, and the rest is mixed:
** keys that share the rest differ in those bits, and so never share a slot. */
#define luai_keyrun 4
static inline uint64_t luai_mixint(uint64_t key) {
  const uint64_t low = (UINT64_C(1) << luai_keyrun) - 1;
  return (luai_mixkey(key >> luai_keyrun) << luai_keyrun) | (key & low);
}

/* What the engine's steps weigh, in the sandbox's steps (ten to one of its
** instructions): a link of a chain of metamethods is two lookups, of the
** metamethod and of the key; a table's slot is counted and moved as it grows;
** a digit of a numeral is read. */
#define luai_stepsperlink 20
#define luai_stepsperslot 10
#define luai_stepsperdigit 1

/* A key looked up in a table of many slots is far from the last one, in
** memory that the processor has to wait for: more than an instruction. */
#define luai_farslots 16
#define luai_stepsperfar 60
#define luai_chargefar(lsizenode) \
  { if ((lsizenode) >= luai_farslots) luai_charge(luai_stepsperfar); }

#define luai_makeseed(L) k7LuaSeed()

#endif
