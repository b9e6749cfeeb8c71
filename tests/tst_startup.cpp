// The program's start-up, each case where it matters in a process of its own:
// - a logo picture that cannot be read is a start-up error: the error box says so, no
//   window is shown, and the program still exits with status 0;
// - the messages are Russian whatever the system locale;
// - the console is placed inside its display's work area, at the desktop scales of a
//   laptop too (ctest runs consoleFits once at each).
//
// The test's own resources put a file that is no picture under the logo's name. Built-in
// resources are found in the order they were registered: the child that reads the logo
// takes the built-in ones out, and they come back behind it when start-up registers them;
// every other process takes the test's out.
#include "U_Admin.h"
#include "U_Tablo.h"
#include "displays.h"
#include "errorbox.h"
#include "keepawake.h"
#include "startup.h"
#include "testmain.h"
#include "testsupport.h"
#include "tspeedbutton.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QtTest>

namespace {

// Which child this process is, if one.
QByteArray child()
{
    return qgetenv("TST_STARTUP_CHILD");
}

// This program again as a child, with the environment changed as given; its standard
// output once it has ended with status 0.
QString runChild(const QByteArray &which, const QMap<QString, QString> &environment = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TST_STARTUP_CHILD"), QString::fromLatin1(which));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    env.remove(QStringLiteral("LANGUAGE"));
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(), {});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("child %s: %s", which.constData(), process.readAllStandardError().constData());
        return QString();
    }
    // Windows' standard output in text mode ends its lines in "\r\n".
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .trimmed();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        if (child() == "logo")
            Q_CLEANUP_RESOURCE(resources);
        else
            Q_CLEANUP_RESOURCE(broken_logo);
    }
    // The child that reads the logo runs the program's own start-up, which makes the
    // application object, and tells what it saw.
    static std::optional<int> runWithoutApplication()
    {
        if (child() != "logo") return std::nullopt;
        QStringList boxes;
        bool windowShown = false;
        ErrorBox::setPresenter([&](const QString &, const QString &text) {
            boxes << text;
            for (QWidget *w : QApplication::topLevelWidgets())
                windowShown = windowShown || w->isVisible();
        });
        int argc = TestMain::commandLine.argc;
        const int status = runProgram(argc, TestMain::commandLine.argv);
        ErrorBox::setPresenter({});
        QTextStream out(stdout);
        out << "status " << status << "\nshown " << windowShown << "\nleft " << (F_Admin || F_Tablo)
            << '\n';
        for (const QString &box : boxes)
            out << "box " << box << '\n';
        return 0;
    }
    // The child of russianWhateverTheLocale: the program's own start-up, then one of its texts.
    static std::optional<int> runInstead()
    {
        if (child() != "locale") return std::nullopt;
        auto console = createWindows();
        QTextStream(stdout) << KeepAwake::unavailableMessage() << '\n';
        return 0;
    }

private slots:
    void initTestCase() { quietOffscreenNotes(); }
    void cleanup() { setDisplay({1920, 1080}); }

    void unreadableLogo();
    void russianWhateverTheLocale_data();
    void russianWhateverTheLocale();
    void consoleFits_data();
    void consoleFits();
};

void TestStartup::unreadableLogo()
{
    const QStringList said = runChild("logo").split(u'\n');
    QStringList boxes;
    for (const QString &line : said)
        if (line.startsWith(u"box ")) boxes << line.mid(4);

    QVERIFY2(said.contains(u"status 0"), "the exit status is 0");
    QVERIFY2(boxes.size() == 1, "one error box");
    QVERIFY2(boxes.first().contains(QStringLiteral(":/images/logo.png")),
             "the box names the logo picture");
    QVERIFY2(boxes.first().endsWith(u'.'), "the box's text ends in a full stop");
    QVERIFY2(said.contains(u"shown 0"), "no window was shown");
    QVERIFY2(said.contains(u"left 0"), "neither window is left behind");
    qInfo("The box said: %s", qPrintable(boxes.first()));
}

void TestStartup::russianWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8";
}

// A fresh process each: the system locale is read once per process.
void TestStartup::russianWhateverTheLocale()
{
    QFETCH(QString, locale);
    QMap<QString, QString> env;
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        env.insert(QString::fromLatin1(name), locale);
    const QString out = runChild("locale", env);
    QVERIFY2(out.startsWith(QStringLiteral("Экран может погаснуть во время поединка")),
             qPrintable(out));
}

void TestStartup::consoleFits_data()
{
    QTest::addColumn<QSize>("display");
    QTest::addColumn<qreal>("desktopScale");
    QTest::addColumn<bool>("scaled");
    QTest::newRow("1920x1080 at scale 1") << QSize(1920, 1080) << 1.0 << false;
    QTest::newRow("1920x1080 at scale 1.5") << QSize(1920, 1080) << 1.5 << false;
    QTest::newRow("1920x1080 at scale 2") << QSize(1920, 1080) << 2.0 << true;
    QTest::newRow("1366x768 at scale 1") << QSize(1366, 768) << 1.0 << false;
}

void TestStartup::consoleFits()
{
    QFETCH(QSize, display);
    QFETCH(qreal, desktopScale);
    QFETCH(bool, scaled);
    // A desktop scale is the whole program's: ctest runs this test once at each.
    const qreal desktop = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0;
    if (!qFuzzyCompare(desktop, desktopScale))
        QSKIP("Another desktop scale: run with QT_SCALE_FACTOR set to it");
    setDisplay(display);
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->size(), display / desktopScale);

    const std::unique_ptr<TF_Admin> console = openConsole();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    const QRect area = screen->availableGeometry();
    QVERIFY(area.contains(F_Admin->frameGeometry()));
    // Centred by its frame, to a pixel.
    QVERIFY(qAbs(F_Admin->frameGeometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(F_Admin->frameGeometry().center().y() - area.center().y()) <= 1);
    QCOMPARE(F_Admin->layoutScale() < 1, scaled);
    if (!scaled) QCOMPARE(F_Admin->size(), F_Admin->layoutSize());

    // The bout start button, where it is drawn, whole and taking the click.
    QWidget *begin = F_Admin->SB_Begin_Poedinok;
    const QRect drawn(begin->mapTo(F_Admin, QPoint()), begin->size());
    QVERIFY(F_Admin->rect().contains(drawn));
    QTest::mouseClick(F_Admin->windowHandle(), Qt::LeftButton, Qt::NoModifier, drawn.center());
    QTRY_VERIFY(F_Tablo->isVisible());
    QVERIFY(F_Admin->SB_Open_Tablo->isEnabled());
}

SCOREBOARD_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
