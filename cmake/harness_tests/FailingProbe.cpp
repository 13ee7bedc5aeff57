// Always fails: the harness must report a failing test program as a failure.
#include <gtest/gtest.h>

TEST(Harness, ThisTestFailsOnPurpose)
{
    FAIL() << "expected failure";
}
