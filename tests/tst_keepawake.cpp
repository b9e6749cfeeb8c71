// The displays are kept awake while the board is shown, through the desktop's
// screensaver service; here a fake one on a private session bus.
#include "consolefixture.h"
#include "keepawake.h"
#include "testmain.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");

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

} // namespace

class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QList<uint> held; // cookies given out and not yet returned
    int inhibits = 0;
    int uninhibits = 0;
    QString application;

public slots:
    uint Inhibit(const QString &app, const QString &)
    {
        ++inhibits;
        application = app;
        held << ++m_last;
        return m_last;
    }
    void UnInhibit(uint cookie)
    {
        ++uninhibits;
        held.removeOne(cookie);
    }

private:
    uint m_last = 40;
};

class TestKeepAwake : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void heldWhileTheBoardIsShown();
    void releasedOnExit();
    void hiddenBeforeTheAnswer();
    void noServiceSaidOnce();

private:
    static KeepAwake *awake()
    {
        auto *a = F_Admin->findChild<KeepAwake *>();
        if (!a) qFatal("The console has no KeepAwake");
        return a;
    }
    // Every answer the bus owes the program has arrived and been handled.
    static void settle()
    {
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    FakeScreenSaver m_fake;
};

void TestKeepAwake::initTestCase()
{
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
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    // The program talks to "the" session bus; this one, before anything connects.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());

    QDBusConnection service = QDBusConnection::connectToBus(m_address, QStringLiteral("fake"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_fake,
                                   QDBusConnection::ExportAllSlots));
}

void TestKeepAwake::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("fake"));
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

void TestKeepAwake::init()
{
    QVERIFY(QDBusConnection(QStringLiteral("fake")).registerService(kService));
    m_fake.held.clear();
    m_fake.inhibits = m_fake.uninhibits = 0;
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
}

void TestKeepAwake::cleanup()
{
    tearDownWindows();
    // Nothing left over for the next test.
    QTRY_VERIFY(m_fake.held.isEmpty());
    QDBusConnection(QStringLiteral("fake")).unregisterService(kService);
}

void TestKeepAwake::heldWhileTheBoardIsShown()
{
    startBout();
    QTRY_VERIFY(awake()->isHeld());
    QCOMPARE(m_fake.held.size(), 1);
    QCOMPARE(m_fake.application, QCoreApplication::applicationName());
    // A score click shows the board while it is visible: nothing more is asked.
    F_Admin->ChBox_aka_chui->click();

    F_Tablo->SpeedButton1->click();
    QTRY_COMPARE(m_fake.uninhibits, 1);
    QCOMPARE(m_fake.inhibits, 1);
    QVERIFY(m_fake.held.isEmpty());
    QVERIFY(!awake()->isHeld());

    F_Tablo->Show();
    QTRY_VERIFY(awake()->isHeld());
    QCOMPARE(m_fake.inhibits, 2);
    QCOMPARE(m_fake.held.size(), 1);
    QVERIFY(F_Admin->L_Status->caption().isEmpty());
}

void TestKeepAwake::releasedOnExit()
{
    startBout();
    QTRY_VERIFY(awake()->isHeld());
    tearDownWindows();
    QTRY_COMPARE(m_fake.uninhibits, 1);
    QVERIFY(m_fake.held.isEmpty());
}

// The board hidden again before the service answered: the cookie is given back at once.
void TestKeepAwake::hiddenBeforeTheAnswer()
{
    F_Tablo->Show();
    F_Tablo->close();
    QTRY_COMPARE(m_fake.uninhibits, 1);
    QCOMPARE(m_fake.inhibits, 1);
    QVERIFY(m_fake.held.isEmpty());
}

void TestKeepAwake::noServiceSaidOnce()
{
    QDBusConnection(QStringLiteral("fake")).unregisterService(kService);
    QSignalSpy said(awake(), &KeepAwake::unavailable);

    startBout();
    QTRY_COMPARE(said.count(), 1);
    QVERIFY(said.at(0).at(0).toString().contains(kService));
    QVERIFY(F_Admin->L_Status->caption().contains(QStringLiteral("заставку не отключить")));
    // The bout goes on.
    QVERIFY(F_Tablo->isVisible());

    F_Tablo->close();
    F_Tablo->Show();
    settle();
    QCOMPARE(said.count(), 1);
}

SCOREBOARD_TEST_MAIN(TestKeepAwake)
#include "tst_keepawake.moc"
