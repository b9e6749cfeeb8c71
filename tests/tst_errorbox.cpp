// How failures reach the operator: caption and text of the error box, errors
// escaping event handlers, and boxes that never stack.
#include "application.h"
#include "displays.h"
#include "errorbox.h"
#include "programfixture.h"
#include "testmain.h"
#include "tevents.h"
#include "tspeedbutton.h"
#include "ttimer.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QtTest>
#include <stdexcept>

namespace {

// The console's display and a projector to its right.
void setTwoScreens()
{
    // The rectangles meet at x = 1920 without a gap. The order counts too:
    // boxBelongsToTheConsole() takes screen 0 for the console's and screen 1 for the projector.
    setDisplays({{QString(), QRect(0, 0, 1920, 1080)},
                 {QStringLiteral("projector"), QRect(1920, 0, 1920, 1080)}});
}

struct Shown
{
    QString caption, text;
};

} // namespace

// QObject has to stay the first base, as moc requires. The fixture is inherited privately, so its
// windows and helpers are for the test's own use.
class TestErrorBox : public QObject, ProgramFixture
{
    Q_OBJECT
public:
    // The program's own, which reports what escapes a handler.
    using Application = TApplication;

private slots:
    // QtTest runs this before each test function and again before each data row, so no row sees
    // boxes recorded by another.
    void init();
    // Runs after a failed test as well. The presenters set here capture the test object or a
    // test's locals, so none may stay installed.
    void cleanup() { ErrorBox::setPresenter({}); }

    void captionIsTheProgramsName();
    void message_data();
    void message();
    void handlerErrorIsShownAndProgramGoesOn();
    void errorStopsAtTheHandlerBoundary_data();
    void errorStopsAtTheHandlerBoundary();
    void boxesNeverStack();
    void boxBelongsToTheConsole_data();
    void boxBelongsToTheConsole();

private:
    // Boxes in the order they were presented. Tests compare the size before indexing, because a
    // failed QCOMPARE returns and so keeps [0] from reading an empty list.
    QList<Shown> m_shown;
};

void TestErrorBox::init()
{
    m_shown.clear();
    // Recording in place of a real box keeps report() from blocking in a modal loop that no one
    // would close.
    ErrorBox::setPresenter([this](const QString &caption, const QString &text) {
        m_shown.append({caption, text});
    });
}

// The name the operator knows from the menu and the shortcuts, in the messages' language,
// however the program's file is named.
void TestErrorBox::captionIsTheProgramsName()
{
    // Installed first, since the caption expected below is the translated one.
    QVERIFY(Translation::install());
    QCOMPARE(ErrorBox::caption(), QStringLiteral("Табло каратэ"));
}

void TestErrorBox::message_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("text");
    auto make = [](auto e) { return std::make_exception_ptr(e); };
    // Builds an outer error carrying an inner one. throw_with_nested() picks up the exception
    // being handled, so it has to be called inside the catch block; the outer catch then captures
    // the combined object.
    auto nested = [](const char *outer, const char *inner) {
        try {
            try {
                throw std::runtime_error(inner);
            } catch (...) {
                std::throw_with_nested(std::runtime_error(outer));
            }
        } catch (...) {
            return std::current_exception();
        }
        // Never reached, as the try block always throws; it gives the lambda a return on every
        // path.
        return std::exception_ptr();
    };
    QTest::newRow("full stop added") << make(std::runtime_error("Disk full")) << "Disk full.";
    QTest::newRow("ends in a full stop") << make(std::runtime_error("Disk full.")) << "Disk full.";
    QTest::newRow("ends in !") << make(std::runtime_error("Stop!")) << "Stop!";
    QTest::newRow("ends in )") << make(std::runtime_error("Failed (code 5)")) << "Failed (code 5)";
    QTest::newRow("ends in a blank") << make(std::runtime_error("Odd ")) << "Odd ";
    // Together the rows fix the rule for the last character: a full stop follows only what sorts
    // above '.' (0x2E). 'y' (0x79) and '5' (0x35) get one, while '!' (0x21), ')' (0x29) and a
    // blank (0x20) do not.
    QTest::newRow("ends in a letter above '.'") << make(std::runtime_error("x/y")) << "x/y.";
    QTest::newRow("ends in a digit") << make(std::runtime_error("Code 5")) << "Code 5.";
    QTest::newRow("Cyrillic") << make(std::runtime_error("Ошибка")) << "Ошибка.";
    QTest::newRow("empty") << make(std::runtime_error("")) << "";
    QTest::newRow("innermost message") << nested("outer", "inner") << "inner.";
    // An empty inner message must not hide the outer one, which is the last that says anything.
    QTest::newRow("innermost non-empty") << nested("outer", "") << "outer.";
    QTest::newRow("not a std::exception") << make(42) << "";
}

void TestErrorBox::message()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, text);
    QCOMPARE(ErrorBox::messageOf(error), text);
}

// Both calls are queued before either runs, and posted events are delivered in order. The second
// can therefore set its flag only if the error of the first did not end the delivery.
void TestErrorBox::handlerErrorIsShownAndProgramGoesOn()
{
    bool after = false;
    QObject target;
    QMetaObject::invokeMethod(
        &target, [] { throw std::runtime_error("The gong is broken"); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &target, [&after] { after = true; }, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("The gong is broken."));
    QCOMPARE(m_shown[0].caption, ErrorBox::caption());
    QVERIFY(after);
}

void TestErrorBox::errorStopsAtTheHandlerBoundary_data()
{
    QTest::addColumn<bool>("timer");
    QTest::newRow("click handler") << false;
    QTest::newRow("timer handler") << true;
}

// An error escaping a bound handler is reported by the binding itself, so it never
// travels through Qt's signal code; the next event runs the handler again.
void TestErrorBox::errorStopsAtTheHandlerBoundary()
{
    QFETCH(bool, timer);
    int atBoundary = 0;
    // Counting here tells an error caught by the binding from one that got as far as the
    // application, which would fill m_shown as well but leave the count at 0.
    Events::setFailureHandler([&atBoundary](std::exception_ptr e) {
        ++atBoundary;
        ErrorBox::report(e);
    });
    int runs = 0;
    // Only the first run throws, so two or more runs must give exactly one report.
    const auto handler = [&runs] {
        if (++runs == 1) throw std::runtime_error("No such round");
    };
    QWidget window;
    TSpeedButton button(&window);
    TTimer clock;
    if (timer) {
        clock.setInterval(10);
        Events::onTimer(&clock, &window, handler);
        clock.setEnabled(true);
        // Spins the event loop until a second tick has come, which shows that the error did not
        // stop the timer.
        QTRY_VERIFY(runs >= 2);
    } else {
        Events::onClick(&button, &window, handler);
        button.click();
        button.click();
    }
    // Cleared ahead of the checks, which may return early, because the handler refers to the local
    // counter.
    Events::setFailureHandler({});
    QVERIFY(runs >= 2);
    QCOMPARE(atBoundary, 1);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown[0].text, QStringLiteral("No such round."));
}

// The depth rises on entry and falls on exit. A box opened from within the first would make the
// deepest 2; held back until the first returns, the second is again at depth 1, and both are
// recorded by the time report() comes back.
void TestErrorBox::boxesNeverStack()
{
    int depth = 0, deepest = 0;
    ErrorBox::setPresenter([&](const QString &, const QString &text) {
        deepest = std::max(deepest, ++depth);
        // The text already has its full stop here, hence "first." below. Only that box reports a
        // further error, so the chain ends at two.
        m_shown.append({QString(), text});
        // An error that arrives while this box is open, e.g. from a clock tick.
        if (text == u"first.")
            ErrorBox::report(std::make_exception_ptr(std::runtime_error("second")));
        --depth;
    });
    ErrorBox::report(std::make_exception_ptr(std::runtime_error("first")));
    QCOMPARE(deepest, 1);
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_shown[0].text, QStringLiteral("first."));
    QCOMPARE(m_shown[1].text, QStringLiteral("second."));
}

// After a score click the board is the active window, maybe expanded on the audience's
// display: the box still belongs to the console and appears centred on it.
void TestErrorBox::boxBelongsToTheConsole_data()
{
    QTest::addColumn<bool>("onProjector");
    QTest::addColumn<bool>("expanded");
    QTest::newRow("board active, framed, on the console's display") << false << false;
    QTest::newRow("board active and expanded on the console's display") << false << true;
    QTest::newRow("board active and expanded on the projector") << true << true;
}

void TestErrorBox::boxBelongsToTheConsole()
{
    QFETCH(bool, onProjector);
    QFETCH(bool, expanded);
    setTwoScreens();
    // The displays are set before the windows exist, so the windows are created with both screens
    // in place.
    setUpWindows();
    QScreen *consoleScreen = QGuiApplication::screens().at(0);
    F_Admin->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, F_Admin->size(),
                                             consoleScreen->availableGeometry()));
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    // Moved while still hidden, so that the click below opens the board on the projector.
    if (onProjector) F_Tablo->move(QGuiApplication::screens().at(1)->availableGeometry().topLeft());
    F_Admin->ChBox_aka_chui->click(); // shows the board and makes it the active window
    if (expanded) {
        F_Tablo->expand();
        // The window system may apply the maximized state later, so it is waited for, as is the
        // activation below.
        QTRY_VERIFY(F_Tablo->isMaximized());
        F_Tablo->activateWindow();
    }
    QTRY_COMPARE(QApplication::activeWindow(), F_Tablo);
    QCOMPARE(F_Tablo->screen() != consoleScreen, onProjector);

    // The box lives only while it is open: looked at from inside its event loop.
    bool shown = false;
    // Kept for comparison only, along with the copies of text and geometry, since the box is not
    // to be touched once report() has returned.
    QWidget *owner = nullptr;
    QString text;
    QRect shownAt;
    // Takes out the recorder from init(), so that report() opens a real QMessageBox.
    ErrorBox::setPresenter({});
    // Has to be queued before report(), which does not return while the box is open. The timer
    // fires inside the box's own loop, and accept() ends that loop. If no message box is up by
    // then, shown stays false.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown = true;
            owner = box->parentWidget();
            text = box->text();
            shownAt = box->frameGeometry();
            box->accept();
        }
    });
    // A text passed directly is shown as it is: no full stop is added, unlike with messages taken
    // from exceptions.
    ErrorBox::report(QStringLiteral("Сбой"));
    QVERIFY(shown);
    QCOMPARE(owner, F_Admin);
    QCOMPARE(text, QStringLiteral("Сбой"));
    // QRect::center() rounds to whole pixels: from x = 0 a width of 400 gives 199 and 401 gives
    // 200. Each axis may thus be one off, two in all.
    const QPoint off = shownAt.center() - F_Admin->frameGeometry().center();
    QVERIFY2(off.manhattanLength() <= 2,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4, off centre by %5,%6")
                            .arg(shownAt.x())
                            .arg(shownAt.y())
                            .arg(shownAt.width())
                            .arg(shownAt.height())
                            .arg(off.x())
                            .arg(off.y())));
    QVERIFY(consoleScreen->geometry().contains(shownAt));
    tearDownWindows();
}

SCOREBOARD_TEST_MAIN(TestErrorBox)
#include "tst_errorbox.moc"
