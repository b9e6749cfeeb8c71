#pragma once

#include <QtTest/QtTest>

// QTEST_MAIN with a main of its own that returns what the tests found.
#define SCOREBOARD_TEST_MAIN(TestObject)                                                           \
    static int runTests(int argc, char *argv[])                                                    \
    {                                                                                              \
        QTest::Internal::callInitMain<TestObject>();                                               \
        QTEST_MAIN_SETUP()                                                                         \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        return runTests(argc, argv);                                                               \
    }
