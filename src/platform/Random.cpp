/*
 * Shares one 64-bit state across every call. RandomRaw advances it and returns bits 32 to 62, and
 * RandState with SetRandState save and restore it for replay.
 */
#include "platform/Random.h"

namespace {
constexpr uint32_t kMultiplier = 22695477u;
uint64_t state = 1ull * kMultiplier + 1;  // seeded with 1 at start
}  // namespace

void RandSeed(uint32_t s) { state = static_cast<uint32_t>(s * kMultiplier + 1u); }

int RandomRaw() {
  state = state * kMultiplier + 1;
  return static_cast<int>((state >> 32) & 0x7FFFFFFFu);
}

int Random(int n) {
  if (n <= 0) return 0;
  return RandomRaw() % n;
}

uint64_t RandState() { return state; }
void SetRandState(uint64_t s) { state = s; }
