// The displays are kept awake while the board is shown, whichever way the system gives:
// the desktop's screensaver service, here a fake one on a private session bus, or
// Windows' execution state, here a call put in place of the system's that records what
// is asked. Every test runs once each way; the execution state runs on any system.
#include "keepawake.h"
#include "programfixture.h"
#include "testmain.h"

#include <QtTest>

#if defined(SCOREBOARD_SCREENSAVER_DBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#endif

namespace {

// What was asked of the system, in order: 'h' hold the displays awake, 'r' release
// them, '?' anything else.
QString asked;

const char *const kService = "screensaver service";
const char *const kExecutionState = "execution state";

// The execution state's call: flags as Windows defines them.
constexpr quint32 kContinuous = 0x80000000; // ES_CONTINUOUS
constexpr quint32 kSystem = 0x00000001;     // ES_SYSTEM_REQUIRED
constexpr quint32 kDisplay = 0x00000002;    // ES_DISPLAY_REQUIRED
constexpr quint32 kHold = kContinuous | kDisplay | kSystem;

bool systemRefuses = false;
bool systemHolds = false;

quint32 record(quint32 flags)
{
    asked += flags == kHold ? u'h' : flags == kContinuous ? u'r' : u'?';
    if (systemRefuses) return 0; // the call failed
    systemHolds = flags == kHold;
    return kContinuous; // the previous state
}

#if defined(SCOREBOARD_SCREENSAVER_DBUS)
const QString kServiceName = QStringLiteral("org.freedesktop.ScreenSaver");

// A bus of its own: nothing is started on demand, anyone may own any name.
const char kBusConfig[] = "<busconfig>\n"
                          "  <type>session</type>\n"
                          "  <listen>unix:tmpdir=/tmp</listen>\n"
                          "  <auth>EXTERNAL</auth>\n"
                          "  <policy context=\"default\">\n"
                          "    <allow send_destination=\"*\"/>\n"
                          "    <allow receive_sender=\"*\"/>\n"
                          "    <allow own=\"*\"/>\n"
                          "  </policy>\n"
                          "</busconfig>\n";
#endif

} // namespace

#if defined(SCOREBOARD_SCREENSAVER_DBUS)
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<uint> held; // cookies given out and not yet returned
    QString application;

public slots:
    uint Inhibit(const QString &app, const QString &)
    {
        asked += u'h';
        application = app;
        held << ++m_last;
        return m_last;
    }
    void UnInhibit(uint cookie)
    {
        asked += u'r';
        held.removeOne(cookie);
    }

private:
    uint m_last = 40;
};
#endif

class TestKeepAwake : public QObject, ProgramFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void heldWhileTheBoardIsShown_data() { bothWays(); }
    void heldWhileTheBoardIsShown();
    void releasedOnExit_data() { bothWays(); }
    void releasedOnExit();
    void hiddenBeforeTheAnswer_data() { bothWays(); }
    void hiddenBeforeTheAnswer();
    void refusedSaidOnce_data();
    void refusedSaidOnce();

private:
    // The way is told by the row's name, which init() reads too.
    static void bothWays()
    {
        QTest::addColumn<bool>("service");
        QTest::newRow(kService) << true;
        QTest::newRow(kExecutionState) << false;
    }
    static bool throughService() { return qstrcmp(QTest::currentDataTag(), kService) == 0; }
    static KeepAwake *awake()
    {
        auto *a = F_Admin->findChild<KeepAwake *>();
        if (!a) qFatal("The console has no KeepAwake");
        return a;
    }
    // How many holds the system keeps for the program.
    int held() const;
    // The system says no: the service is not there, or the call fails.
    void refuse();
    // Every answer the system owes the program has arrived and been handled.
    static void settle();

    KeepAwake::ExecutionStateCall m_system = nullptr;
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    QTemporaryDir m_dir;
    QProcess m_daemon;
    FakeScreenSaver m_fake;
#endif
};

void TestKeepAwake::initTestCase()
{
    m_system = KeepAwake::executionState;
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    QVERIFY(m_dir.isValid());
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(kBusConfig);
    config.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config.fileName(),
                    QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    QVERIFY2(m_daemon.waitForStarted(),
             "dbus-daemon is missing: scripts/install-deps.sh installs it");
    while (!m_daemon.canReadLine())
        QVERIFY(m_daemon.waitForReadyRead());
    const QString address = QString::fromUtf8(m_daemon.readLine().trimmed());
    // The program talks to "the" session bus; this one, before anything connects.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("fake"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_fake,
                                   QDBusConnection::ExportAllSlots));
#endif
}

void TestKeepAwake::cleanupTestCase()
{
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
    m_daemon.terminate();
    m_daemon.waitForFinished();
#endif
}

void TestKeepAwake::init()
{
    asked.clear();
    if (throughService()) {
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
        QVERIFY(QDBusConnection(QStringLiteral("fake")).registerService(kServiceName));
        m_fake.held.clear();
        // The service is the way wherever the system has no execution state to set.
        KeepAwake::executionState = nullptr;
#else
        QSKIP("No screensaver service on this system");
#endif
    } else {
        systemRefuses = false;
        systemHolds = false;
        KeepAwake::executionState = record;
    }
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
}

void TestKeepAwake::cleanup()
{
    tearDownWindows();
    // Nothing left over for the next test.
    QTRY_COMPARE(held(), 0);
    KeepAwake::executionState = m_system;
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    if (throughService()) QDBusConnection(QStringLiteral("fake")).unregisterService(kServiceName);
#endif
}

int TestKeepAwake::held() const
{
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    if (throughService()) return int(m_fake.held.size());
#endif
    return systemHolds ? 1 : 0;
}

void TestKeepAwake::refuse()
{
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    if (throughService()) {
        QDBusConnection(QStringLiteral("fake")).unregisterService(kServiceName);
        return;
    }
#endif
    systemRefuses = true;
}

void TestKeepAwake::settle()
{
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    if (throughService()) {
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
    }
#endif
    QCoreApplication::processEvents();
}

void TestKeepAwake::heldWhileTheBoardIsShown()
{
    QVERIFY(asked.isEmpty());
    startBout();
    QTRY_VERIFY(awake()->isHeld());
    QCOMPARE(asked, QStringLiteral("h"));
    QCOMPARE(held(), 1);
#if defined(SCOREBOARD_SCREENSAVER_DBUS)
    if (throughService()) QCOMPARE(m_fake.application, QCoreApplication::applicationName());
#endif
    // A score click shows the board while it is visible: nothing more is asked.
    F_Admin->ChBox_aka_chui->click();
    settle();
    QCOMPARE(asked, QStringLiteral("h"));

    F_Tablo->SpeedButton1->click();
    QTRY_COMPARE(asked, QStringLiteral("hr"));
    QCOMPARE(held(), 0);
    QVERIFY(!awake()->isHeld());

    F_Tablo->Show();
    QTRY_VERIFY(awake()->isHeld());
    QCOMPARE(asked, QStringLiteral("hrh"));
    QCOMPARE(held(), 1);
    QVERIFY(F_Admin->L_Status->caption().isEmpty());
}

void TestKeepAwake::releasedOnExit()
{
    startBout();
    QTRY_VERIFY(awake()->isHeld());
    tearDownWindows();
    QTRY_COMPARE(asked, QStringLiteral("hr"));
    QCOMPARE(held(), 0);
}

// The board hidden again before the service answered: the cookie is given back at once.
// (The execution state answers at once: the same two calls.)
void TestKeepAwake::hiddenBeforeTheAnswer()
{
    F_Tablo->Show();
    F_Tablo->close();
    QTRY_COMPARE(asked, QStringLiteral("hr"));
    QCOMPARE(held(), 0);
}

void TestKeepAwake::refusedSaidOnce_data()
{
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("why");        // in what unavailable() says
    QTest::addColumn<QString>("askedAgain"); // after a hide and a show
    // No service: nothing reaches it.
    QTest::newRow(kService) << true << "org.freedesktop.ScreenSaver"
                            << "";
    // Nothing held, so nothing to give back; asked again at the next show.
    QTest::newRow(kExecutionState) << false << "SetThreadExecutionState"
                                   << "hh";
}

void TestKeepAwake::refusedSaidOnce()
{
    QFETCH(QString, why);
    QFETCH(QString, askedAgain);
    refuse();
    QSignalSpy said(awake(), &KeepAwake::unavailable);

    startBout();
    QTRY_COMPARE(said.count(), 1);
    QVERIFY2(said.at(0).at(0).toString().contains(why), qPrintable(said.at(0).at(0).toString()));
    QVERIFY(!awake()->isHeld());
    QVERIFY(F_Admin->L_Status->caption().contains(
        QStringLiteral("программе не удалось отключить заставку")));
    // The bout goes on.
    QVERIFY(F_Tablo->isVisible());

    F_Tablo->close();
    F_Tablo->Show();
    settle();
    QCOMPARE(asked, askedAgain);
    QCOMPARE(said.count(), 1);
}

SCOREBOARD_TEST_MAIN(TestKeepAwake)
#include "tst_keepawake.moc"
