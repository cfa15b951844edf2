// Варновик: the program's entry point. It reads no command-line argument.
#include "shell/EntryRoutine.h"

int main() {
  KeepBigBlocksMapped();
  const int result = RunGame();
  ShutDownGame();
  return result;
}
