// An exception that nobody catches: a lack of memory ends the process as the program's fatal errors end
// it, with their exit code and a line saying why; anything else still aborts.
#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <new>
#include <stdexcept>

namespace {

template <class Exception>
[[noreturn]] void terminate_while_handling(Exception e) {
    try {
        throw e;
    } catch (...) {
        std::terminate();
    }
}

TEST(UncaughtException, LackOfMemoryEndsWithTheFatalErrorsExitCode) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(terminate_while_handling(std::bad_alloc()), testing::ExitedWithCode(255), "out of memory");
}

TEST(UncaughtException, AnythingElseAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(terminate_while_handling(std::runtime_error("not memory")), testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(std::terminate(), testing::KilledBySignal(SIGABRT), "");
}

}  // namespace
