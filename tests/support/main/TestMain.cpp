// The main of every test executable: GoogleTest's, except that a run in which every test
// was skipped ends with 77, which CTest reports as skipped. CTest runs a suite's tests in
// one process, so a suite is skipped only when none of its tests ran to a pass or a failure.
// A process killed by a fatal signal writes its stack first (CrashStacks.h); the software
// renderer draws without rasterising threads of its own (SoftwareRendererThreads.h).
#include <gtest/gtest.h>

#include "tests/support/main/CrashStacks.h"
#include "tests/support/main/KeepGLDriverLoaded.h"
#include "tests/support/main/SoftwareRendererThreads.h"

int main(int argc, char** argv)
{
    RasteriseOnTheDrawingThread();
    testing::InitGoogleTest(&argc, argv);
    KeepGLDriverLoaded();
    PrintStackOnFatalSignals();
    const int failed = RUN_ALL_TESTS();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (failed == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0)
        return 77;
    return failed;
}
