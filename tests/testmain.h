#pragma once

// A test program ends as the program does (endOfMain), after its application object
// is gone.

#include "processexit.h"
#include "tmediaplayer.h"

#include <QtTest/QtTest>

// As the program does before its application object goes.
inline void endSoundThread()
{
    TMediaPlayer::shutdown(std::chrono::seconds(10));
}

// QTEST_MAIN, ending through endOfMain.
#define SCOREBOARD_TEST_MAIN(TestObject)                                                           \
    static int runTests(int argc, char *argv[])                                                    \
    {                                                                                              \
        QTest::Internal::callInitMain<TestObject>();                                               \
        QTEST_MAIN_SETUP()                                                                         \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        const int failures = QTest::qExec(&tc, argc, argv);                                        \
        endSoundThread();                                                                          \
        return failures;                                                                           \
    }                                                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return endOfMain(runTests(argc, argv));                                                    \
    }
