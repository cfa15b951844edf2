#include "support/ProcessState.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace vqtest {

namespace {

[[noreturn]] void RunAndExit(const std::function<void()>& body) {
  body();
  const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result.total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result.GetTestPartResult(i);
    if (part.failed())
      std::fprintf(stderr, "%s:%d: Failure\n%s\n", part.file_name() ? part.file_name() : "?",
                   part.line_number(), part.message());
  }
  std::fflush(stderr);
  // Not exit(): the sanitizer build would check for leaks in every such process, and a crash of
  // LeakSanitizer's own tracer there (scripts/run-sanitized-test) would read as a failed test.
  std::_Exit(result.Failed() ? 1 : 0);
}

}  // namespace

void InFreshProcess(const std::function<void()>& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a new program, not a fork of this one
  EXPECT_EXIT(RunAndExit(body), ::testing::ExitedWithCode(0), "");
}

void WithFileSizeLimit(long bytes, const std::function<void()>& fn) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  struct Lift {
    rlimit limit;
    void (*handler)(int);
    ~Lift() {
      setrlimit(RLIMIT_FSIZE, &limit);
      std::signal(SIGXFSZ, handler);
    }
  } lift{before, std::signal(SIGXFSZ, SIG_IGN)};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  fn();
}

}  // namespace vqtest
