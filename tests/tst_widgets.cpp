// Parts of the widget layer whose faults would not show on either window at once:
// the typeface stand-in, the clock text, the timer's switch, shape corners, where a
// sound file is looked for, the caret that stops blinking when nobody types, the
// drop-down list built on first opening.
// Linked against the widget layer alone, with the program's resources library for the
// pictures and the bundled typeface.
#include "boardfixture.h"
#include "caretblink.h"
#include "clocktext.h"
#include "imagefile.h"
#include "resources.h"
#include "tcombobox.h"
#include "tedit.h"
#include "testmain.h"
#include "testsupport.h"
#include "tshape.h"
#include "ttimer.h"
#include "typeface.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QStyleHints>
#include <QValidator>
#include <QtTest>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void typefaceHasCyrillic();
    void clockText_data();
    void clockText();
    void encodeTimeRange_data();
    void encodeTimeRange();
    void timerSwitchKeepsRunningInterval();
    void timerFirstIntervalAndWhatIsLeft();
    void timerMakesUpMissedIntervals_data();
    void timerMakesUpMissedIntervals();
    void shapeCorners_data();
    void shapeCorners();
    void imageFileReads_data();
    void imageFileReads();
    void caretRestsWhenQuiet_data();
    void caretRestsWhenQuiet();
    void upperCaseOffDropsItsValidator();
    void comboListTakesTheBoxFont_data();
    void comboListTakesTheBoxFont();
};

void TestWidgets::initTestCase()
{
    Resources::init();
    Typeface::install();
}

void TestWidgets::typefaceHasCyrillic()
{
    const QFont f = Typeface::font(29);
    const QFontInfo info(f);
    QCOMPARE(info.family(), Typeface::family());
    const auto systems = QFontDatabase::writingSystems(info.family());
    QVERIFY(systems.contains(QFontDatabase::Cyrillic));
    QVERIFY(!systems.contains(QFontDatabase::Symbol));
    const QFontMetrics fm(f);
    for (QChar c : QStringLiteral("Вадза-ари Гэнтэн Чуй ФАМИЛИЯ 0123456789:"))
        QVERIFY2(fm.inFont(c), qPrintable(QString(c)));
    // Any request for "Impact" ends in the same face.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("Impact"))).family(), Typeface::family());
}

void TestWidgets::clockText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    QTest::newRow("two minutes") << ru << 2 << 0 << "02:00";
    QTest::newRow("leading zeros") << ru << 1 << 9 << "01:09";
    QTest::newRow("zero") << ru << 0 << 0 << "00:00";
    QTest::newRow("largest") << ru << 59 << 59 << "59:59";
    QTest::newRow("separator of the region") << fi << 1 << 30 << "01.30";
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << 3 << 0
                             << "03:00";
}

void TestWidgets::clockText()
{
    QFETCH(QLocale, locale);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(::clockText(minutes, seconds, locale), text);
}

void TestWidgets::encodeTimeRange_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("ms");
    QTest::addColumn<bool>("valid");
    QTest::newRow("lowest") << 0 << 0 << 0 << 0 << true;
    QTest::newRow("highest") << 23 << 59 << 59 << 999 << true;
    QTest::newRow("minutes 60") << 0 << 60 << 0 << 0 << false;
    QTest::newRow("seconds -1") << 0 << 0 << -1 << 0 << false;
    QTest::newRow("hours 24") << 24 << 0 << 0 << 0 << false;
    QTest::newRow("msecs 1000") << 0 << 0 << 0 << 1000 << false;
}

void TestWidgets::encodeTimeRange()
{
    QFETCH(int, h);
    QFETCH(int, m);
    QFETCH(int, s);
    QFETCH(int, ms);
    QFETCH(bool, valid);
    if (valid) {
        QCOMPARE(encodeTime(h, m, s, ms), QTime(h, m, s, ms));
    } else {
        try {
            encodeTime(h, m, s, ms);
            QFAIL("no error");
        } catch (const std::invalid_argument &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Invalid argument to time encode"));
        }
    }
}

void TestWidgets::timerSwitchKeepsRunningInterval()
{
    TTimer timer;
    QCOMPARE(timer.interval(), 1000);
    QVERIFY(!timer.enabled());
    timer.setEnabled(true);
    const int id = timer.timerId();
    QVERIFY(id > 0);
    timer.setEnabled(true); // the same value: the running interval goes on
    QCOMPARE(timer.timerId(), id);
    timer.setEnabled(false);
    QVERIFY(!timer.enabled());
    timer.setEnabled(false);
    QVERIFY(!timer.enabled());
}

// A first interval of its own, whole ones after it, and what is left of an interval when
// switched off, on a clock the test moves.
void TestWidgets::timerFirstIntervalAndWhatIsLeft()
{
    using namespace std::chrono_literals;
    ManualClock clock;
    TTimer timer;
    timer.setClock(clock.reader());
    int count = 0;
    connect(&timer, &TTimer::timer, this, [&] { ++count; });
    timer.switchOn(300ms);
    QCOMPARE(timer.left(), std::chrono::nanoseconds(300ms));
    clock.advance(299ms);
    timer.deliverDue();
    QCOMPARE(count, 0);
    clock.advance(1ms);
    timer.deliverDue();
    QCOMPARE(count, 1);
    QCOMPARE(timer.left(), std::chrono::nanoseconds(1000ms));
    clock.advance(400ms);
    timer.setEnabled(false);
    clock.advance(5000ms); // off: what was left stays
    QCOMPARE(timer.left(), std::chrono::nanoseconds(600ms));
    timer.switchOn(100ms);
    const int id = timer.timerId();
    timer.switchOn(900ms); // while on: nothing, not even a restart
    QCOMPARE(timer.timerId(), id);
    QCOMPARE(timer.left(), std::chrono::nanoseconds(100ms));
    timer.setEnabled(false);
    timer.setEnabled(true); // a plain start: a whole interval
    QCOMPARE(timer.left(), std::chrono::nanoseconds(1000ms));
}

void TestWidgets::timerMakesUpMissedIntervals_data()
{
    QTest::addColumn<int>("offAt"); // the tick whose handler switches the timer off; 0: none
    QTest::addColumn<int>("ticks"); // ticks after the stall
    QTest::newRow("every missed interval ticks") << 0 << 6;
    QTest::newRow("a tick that switches off ends it") << 3 << 3;
}

// The first tick stalls the thread for five and a half intervals, on a clock the test
// moves: the five intervals that ended meanwhile tick at once, one by one, before
// anything else.
void TestWidgets::timerMakesUpMissedIntervals()
{
    QFETCH(int, offAt);
    QFETCH(int, ticks);
    using std::chrono::milliseconds;
    ManualClock clock;
    TTimer timer;
    timer.setClock(clock.reader());
    timer.setInterval(100);
    int count = 0;
    connect(&timer, &TTimer::timer, this, [&] {
        if (++count == 1) clock.advance(milliseconds(550));
        if (count == offAt) timer.setEnabled(false);
    });
    timer.setEnabled(true);
    clock.advance(milliseconds(100)); // the first interval is over
    // The made-up ticks come in one go: stop looking as soon as they came.
    QDeadlineTimer patience(5000);
    while (count <= 1 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCOMPARE(count, ticks);
    QCOMPARE(timer.enabled(), offAt == 0);
}

void TestWidgets::shapeCorners_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("ellipse");
    QTest::newRow("235 x 50") << QSize(235, 50) << 12;
    QTest::newRow("235 x 80") << QSize(235, 80) << 20;
    QTest::newRow("175 x 65") << QSize(175, 65) << 16;
    QTest::newRow("537 x 65") << QSize(537, 65) << 16;
    QTest::newRow("720 x 200") << QSize(720, 200) << 50;
}

void TestWidgets::shapeCorners()
{
    QFETCH(QSize, size);
    QFETCH(int, ellipse);
    TShape shape;
    shape.resize(size);
    shape.setBrushColor(clRed);
    shape.setPenColor(clSilver);
    QCOMPARE(shape.cornerEllipse(), ellipse);
    const QImage img = grabWindow(&shape);
    // The corner pixel lies outside the rounding; the middle of each edge is outline.
    QVERIFY(qAlpha(img.pixel(0, 0)) == 0 || pixelAt(img, 0, 0) != clSilver);
    QCOMPARE(pixelAt(img, size.width() / 2, 0), clSilver);
    QCOMPARE(pixelAt(img, 0, size.height() / 2), clSilver);
    QCOMPARE(pixelAt(img, size.width() - 1, size.height() / 2), clSilver);
    QCOMPARE(pixelAt(img, size.width() / 2, size.height() - 1), clSilver);
    QCOMPARE(pixelAt(img, size.width() / 2, size.height() / 2), clRed);
}

void TestWidgets::imageFileReads_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("storedAs");
    for (const char *name : {":/images/logo.png", ":/images/icon.png", ":/buttons/begin.png",
                             ":/buttons/open_tablo.png"})
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray();
    // A file named for the wrong format is still read, by detection.
    QTest::newRow("JPEG named .png") << QStringLiteral("misnamed.png") << QByteArray("JPG");
    QTest::newRow("BMP") << QStringLiteral("picture.bmp") << QByteArray("BMP");
}

void TestWidgets::imageFileReads()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, storedAs);
    QTemporaryDir dir;
    if (!storedAs.isEmpty()) {
        path = dir.filePath(path);
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(path, storedAs.constData()));
    }
    const QImage expected(path);
    QVERIFY(!expected.isNull());
    QCOMPARE(readImageFile(path), expected);
    QVERIFY(readImageFile(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

void TestWidgets::caretRestsWhenQuiet_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("key") << "key";
    QTest::newRow("click") << "click";
}

void TestWidgets::caretRestsWhenQuiet()
{
    QFETCH(QString, input);
    // A fast blink (a toggle every 50 ms) and a short quiet period keep the test short.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int systemFlash = hints->cursorFlashTime();
    auto restore = qScopeGuard([&] { hints->setCursorFlashTime(systemFlash); });
    hints->setCursorFlashTime(100);

    QWidget window;
    window.resize(200, 60);
    auto *edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 180, 30);
    window.show();
    window.activateWindow();
    edit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(edit->hasFocus());

    // The blink is the timer of the edit's text control, a child of the edit.
    int toggles = 0;
    struct Counter : QObject
    {
        int *n;
        explicit Counter(int *count) : n(count) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Timer) ++*n;
            return false;
        }
    } counter(&toggles);
    for (QObject *child : edit->children())
        child->installEventFilter(&counter);

    {
        // The quiet period runs on the real clock: 1.5 s leaves a loaded machine far more
        // than the blink's first toggle (50 ms) needs, so that the blink is seen first.
        CaretBlink blink(std::chrono::milliseconds(1500));
        QTRY_VERIFY2(toggles > 0, "blinks while the user works");
        QVERIFY(!blink.resting());

        QTRY_VERIFY_WITH_TIMEOUT(blink.resting(), 10000);
        toggles = 0;
        const QImage rested = edit->grab().toImage();
        // At rest the edit keeps no timer that could toggle the caret.
        for (QObject *child : edit->children())
            QVERIFY2(QAbstractEventDispatcher::instance()->registeredTimers(child).isEmpty(),
                     qPrintable(child->objectName() + u' ' + child->metaObject()->className()));
        QCoreApplication::processEvents();
        QCOMPARE(toggles, 0);
        QCOMPARE(edit->grab().toImage(), rested);

        if (input == "key")
            QTest::keyClick(edit, Qt::Key_End);
        else
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(150, 15));
        QVERIFY(!blink.resting());
        // The blink starts again from the shown caret: the resting frame was the caret
        // shown, since the blink's next phase hides it.
        QCOMPARE(edit->grab().toImage(), rested);
        QTRY_VERIFY_WITH_TIMEOUT(edit->grab().toImage() != rested, 5000);
        QVERIFY(toggles > 0);
        QTRY_VERIFY_WITH_TIMEOUT(blink.resting(), 10000);
    }
    // Gone while resting, it leaves the caret blinking at the system's rate.
    QCOMPARE(hints->cursorFlashTime(), 100);
}

// Switched on and off many times, an edit holds no validator that is no longer in use,
// and types as typed again.
void TestWidgets::upperCaseOffDropsItsValidator()
{
    TEdit edit;
    for (int i = 0; i < 3; ++i) {
        edit.setUpperCase(true);
        edit.setUpperCase(false);
    }
    QCOMPARE(edit.validator(), nullptr);
    QCOMPARE(edit.findChildren<QValidator *>().size(), 0);
    edit.setUpperCase(true);
    QCOMPARE(edit.findChildren<QValidator *>().size(), 1);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QCOMPARE(edit.text(), QStringLiteral("AB"));
    edit.setUpperCase(false);
    QTest::keyClicks(&edit, QStringLiteral("c"));
    QCOMPARE(edit.text(), QStringLiteral("ABc"));
}

void TestWidgets::comboListTakesTheBoxFont_data()
{
    QTest::addColumn<int>("changedTo");
    QTest::newRow("as built") << 0;
    QTest::newRow("font changed before the list is opened") << 27;
}

// The drop-down list is built when first opened; it must show the box's font then, and
// follow the box's font changes after.
void TestWidgets::comboListTakesTheBoxFont()
{
    QFETCH(int, changedTo);
    QWidget window;
    auto *box = new TComboBox(&window);
    box->setFontStyle({19, clNavy});
    box->addItems({QStringLiteral("Осн. время"), QStringLiteral("1 доп. время"),
                   QStringLiteral("2 доп. время")});
    box->setGeometry(10, 10, 220, 32);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (changedTo) box->setFontStyle({changedTo, clNavy});
    const int height = changedTo ? changedTo : 19;
    QCOMPARE(box->lineEdit()->font().pixelSize(), height);

    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->font().family(), Typeface::family());
    QCOMPARE(list->font().pixelSize(), height);
    QVERIFY(list->visualRect(box->model()->index(2, 0)).height() >=
            QFontMetrics(box->font()).height());
    box->hidePopup();

    box->setFontStyle({23, clNavy});
    QCOMPARE(list->font().pixelSize(), 23);
    QCOMPARE(box->lineEdit()->font().pixelSize(), 23);
}

SCOREBOARD_TEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
