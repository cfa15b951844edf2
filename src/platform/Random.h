#pragma once
#include <cstdint>

// The one random generator of the program: a 64-bit linear congruential generator,
// state = state * 22695477 + 1 (mod 2^64). A draw returns the upper 32 bits of the new state with
// the top bit cleared. It starts seeded with 1. Use it from the user-interface thread only.

// Sets the upper half of the state to 0 and the lower half to s * 22695477 + 1 (mod 2^32).
void RandSeed(uint32_t s);
// One draw: 0 .. 2^31 - 1.
int RandomRaw();
// A draw in 0 .. n - 1: RandomRaw() % n; 0 without a draw when n is 0 or below.
int Random(int n);

// The whole state, for tests that need to replay a sequence.
uint64_t RandState();
void SetRandState(uint64_t state);
