#pragma once

// The one main of the test programs: SCOREBOARD_TEST_MAIN(TestObject) runs the test
// object as QTEST_MAIN does, with these hooks of the test object, each optional:
//
//   static void initMain();                   before the application object, as with
//                                             QTEST_MAIN (environment, Qt Test's settings)
//   using Application = ...;                  the application object's class, QApplication
//                                             unless given; void for none (a test that runs
//                                             the program's own start-up, which makes one,
//                                             with TestMain::commandLine)
//   static std::optional<int> runInstead();   once the application object is made: a value
//                                             is the exit status, and no test runs (a test
//                                             that starts its own program as a child)
//   static std::optional<int> runWithoutApplication();
//                                             before the application object: a value is
//                                             the exit status, and neither it nor a test
//                                             is made (a child that runs the program's own
//                                             start-up, which makes one)

#include <QApplication>
#include <QtTest/QtTest>
#include <concepts>
#include <optional>
#include <type_traits>

namespace TestMain {

template <typename T> struct ApplicationOf
{
    using type = QApplication;
};
template <typename T>
requires requires
{
    typename T::Application;
}
struct ApplicationOf<T>
{
    using type = typename T::Application;
};

template <typename T>
concept RunsWithoutApplication = requires
{
    {
        T::runWithoutApplication()
        } -> std::same_as<std::optional<int>>;
};

template <typename T>
concept RunsInstead = requires
{
    {
        T::runInstead()
        } -> std::same_as<std::optional<int>>;
};

// The test program's command line, for a test that runs the program's own start-up with it.
struct CommandLine
{
    int argc;
    char **argv;
};
inline CommandLine commandLine{0, nullptr};

// With the application object made: the tests, or what the test object runs instead.
template <typename TestObject> int runTests(int argc, char *argv[])
{
    std::optional<int> status;
    if constexpr (RunsInstead<TestObject>) status = TestObject::runInstead();
    if (!status) {
        TestObject tc;
        status = QTest::qExec(&tc, argc, argv);
    }
    return *status;
}

// Runs a TestObject's tests; its application object is gone on return.
template <typename TestObject> int run(int argc, char *argv[])
{
    using Application = typename ApplicationOf<TestObject>::type;
    commandLine = {argc, argv};
    QTest::Internal::callInitMain<TestObject>();
    if constexpr (RunsWithoutApplication<TestObject>) {
        if (const std::optional<int> status = TestObject::runWithoutApplication()) return *status;
    }
    if constexpr (std::is_void_v<Application>) {
        return runTests<TestObject>(argc, argv);
    } else {
        Application app(argc, argv);
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
        return runTests<TestObject>(argc, argv);
    }
}

} // namespace TestMain

#define SCOREBOARD_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return TestMain::run<TestObject>(argc, argv);                                              \
    }
