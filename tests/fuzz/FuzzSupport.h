#pragma once
// What every fuzz target shares. FuzzSupport.cpp, linked into each target, sets up before the
// first input: the application on Qt's offscreen platform, dialogs that answer at once, and a
// private working folder (in memory where the system has one, since the readers' files are
// written for every input) that is also the user's config folder, so the token's key file stays
// inside it. The folder holds an empty base\main.dat, as a game folder has a default base.
#include "support/Harness.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vqfuzz {

// The dialogs' record, emptied for each input.
inline vqtest::ScriptedDialogs& Dialogs() { return static_cast<vqtest::ScriptedDialogs&>(GetDialogHost()); }

// Writes the input to a file of the working folder.
inline void WriteFile(const char* path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) std::abort();
}

// A broken promise of the code under test: printed, then the input counts as a crash.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace vqfuzz
