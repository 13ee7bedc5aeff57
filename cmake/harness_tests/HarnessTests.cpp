#include "TestSupport.h"

#include <gtest/gtest.h>

using testing_support::BinDir;
using testing_support::RunChild;

TEST(Harness, RunsUnderTheJapaneseLocale)
{
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0411);
}

TEST(Harness, ChildProcessesReportOutputAndExitCode)
{
    const auto result = RunChild(L"\"" + BinDir() + L"harness_locale_probe.exe\"");
    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(result.output, "932 0411\r\n");
}

TEST(Harness_enUS, EnglishSuitesRunUnderTheEnglishLocale)
{
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(GetUserDefaultUILanguage(), 0x0409);
}
