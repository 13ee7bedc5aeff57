#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct EntryCase {
    const wchar_t* mode;
    DWORD exitCode;
};

class EntryPoint : public ::testing::TestWithParam<EntryCase> {};

// InitInstance FALSE ends without the loop (the quit it posted is never read); TRUE
// runs the loop until WM_QUIT; an exception ends the program without a crash.
TEST_P(EntryPoint, RunsTheLoopOnlyAfterASuccessfulInitInstance)
{
    const auto result = testing_support::RunChild(L"\"" + testing_support::BinDir() +
                                                  L"classlib_probe.exe\" " + GetParam().mode);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Modes, EntryPoint,
                         ::testing::Values(EntryCase{L"refuse", 100}, EntryCase{L"run", 103},
                                           EntryCase{L"throw", static_cast<DWORD>(-1)}));

}  // namespace
