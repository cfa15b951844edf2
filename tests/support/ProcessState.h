#pragma once
// What a test needs of the process it runs in.
#include <functional>

namespace vqtest {

// Runs a test's body in a fresh process of the test program, started for it as for a death test:
// the body finds the process as a new start leaves it (the random seed, the sound output not yet
// started), whatever ran before it in this one. The body's failures are printed there with file
// and line and fail the test here.
void InFreshProcess(const std::function<void()>& body);

// Runs fn with every write past the first `bytes` bytes of a file failing, as on a full disk: the
// file-size limit, with SIGXFSZ ignored so that the write fails instead of ending the process. The
// limit is lifted again however fn ends. It holds for the whole process, so fn only writes; a
// check inside it could not print its failure to a log file.
void WithFileSizeLimit(long bytes, const std::function<void()>& fn);

}  // namespace vqtest
