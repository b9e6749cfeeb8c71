// The gong that cannot sound: no sound device, gong.mp3 that is no MP3 sound, a
// missing file. In each case the tick completes, the status line says in Russian what
// went wrong, no window opens and the keyboard focus stays where it was; nothing reaches
// the failure handler (the program's error box).
#include "clocktext.h"
#include "consolefixture.h"
#include "testmain.h"
#include "tevents.h"
#include "tmediaplayer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

class TestFaults : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void gongThatCannotSound_data();
    void gongThatCannotSound();

private:
    // The console shown and active, the focus in the red competitor's surname.
    static void typingInTheConsole();
    static QWidgetList visibleWindows();

    QList<std::exception_ptr> m_failures;
    QString m_startDir;
    QTemporaryDir m_dir;
};

void TestFaults::init()
{
    m_failures.clear();
    Events::setFailureHandler([this](std::exception_ptr e) { m_failures << e; });
    m_startDir = QDir::currentPath();
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
    setUpWindows();
}

void TestFaults::cleanup()
{
    tearDownWindows();
    QDir::setCurrent(m_startDir);
    QFile::remove(m_dir.filePath(QStringLiteral("gong.mp3")));
    QFile::remove(m_dir.filePath(QStringLiteral("gong-odd.mp3")));
    QDir(m_dir.path()).rmdir(QStringLiteral("gong-odd.mp3"));
    Events::setFailureHandler({});
}

void TestFaults::typingInTheConsole()
{
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
    F_Admin->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), F_Admin);
    F_Admin->E_aka_Lastname->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), F_Admin->E_aka_Lastname);
}

QWidgetList TestFaults::visibleWindows()
{
    QWidgetList shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << w;
    return shown;
}

void TestFaults::gongThatCannotSound_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("inCurrentDir"); // empty: no such file there
    QTest::addColumn<QString>("kind");            // what gong.mp3 in the current folder is
    QTest::addColumn<QString>("says");
    // gong.mp3 beside the test program is a good one; this process has no sound device.
    QTest::newRow("no sound device") << "gong.mp3" << QByteArray() << ""
                                     << "нет звукового устройства. Проверьте колонки.";
    // The current directory is looked in first.
    QTest::newRow("not an MP3 sound") << "gong.mp3" << QByteArray("RIFF....WAVEfmt ") << "file"
                                      << "gong.mp3\u00A0— не MP3. Замените его.";
    QTest::newRow("missing") << "gong-missing.mp3" << QByteArray() << ""
                             << "файла gong-missing.mp3 нет ни в одной из папок";
    // Found, but no file to play: named, with the reason, and a FIFO never opened
    // (opening it would wait for a writer).
    QTest::newRow("a folder") << "gong-odd.mp3" << QByteArray() << "folder"
                              << "gong-odd.mp3 не годится: это папка";
    QTest::newRow("a FIFO") << "gong-odd.mp3" << QByteArray() << "fifo"
                            << "gong-odd.mp3 не годится: это не обычный файл";
    QTest::newRow("unreadable") << "gong-odd.mp3" << QByteArray("ID3") << "unreadable"
                                << "gong-odd.mp3 не годится: нет прав на его чтение";
}

void TestFaults::gongThatCannotSound()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, inCurrentDir);
    QFETCH(QString, kind);
    QFETCH(QString, says);
    if (kind == u"file" || kind == u"unreadable") {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(inCurrentDir);
    }
    if (kind == u"unreadable") {
        QVERIFY(QFile::setPermissions(fileName, QFile::WriteOwner));
        if (QFileInfo(fileName).isReadable())
            QSKIP("This user reads files without read permission (root)");
    }
    if (kind == u"folder") QVERIFY(QDir::current().mkdir(fileName));
    if (kind == u"fifo") {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(qPrintable(fileName), 0600), 0);
#else
        QSKIP("No FIFOs here");
#endif
    }
    F_Tablo->MediaPlayer1->setFileName(fileName);
    // The sound process is up before the gong, as the program has it from 2 s after its
    // start: what is checked is what the gong says, not how soon a process starts
    // (under Wine, seconds).
    QSignalSpy ready(F_Tablo->MediaPlayer1, &TMediaPlayer::soundProcessReady);
    F_Tablo->MediaPlayer1->warmUp();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 30000);
    typingInTheConsole();
    const QWidgetList windows = visibleWindows();
    QSignalSpy warning(F_Admin, &TF_Admin::warning);
    setRound(1, QStringLiteral("0"), QStringLiteral("1"));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);

    tick();
    // What only the sound thread can tell arrives a moment later.
    QTRY_COMPARE(warning.count(), 1);
    const QString line = F_Admin->L_Status->caption();
#ifdef Q_OS_WIN
    // Under Wine a sound process's first output, with no sound server to reach, takes
    // longer than the gong's 1 s to fail: the gong is told as dropped for being late.
    const bool late =
        fileName == u"gong.mp3" &&
        line.contains(QStringLiteral("Гонг пропущен, чтобы не прозвучать с опозданием"));
#else
    const bool late = false;
#endif
    if (!late) {
        QVERIFY2(line.contains(QStringLiteral("Гонг не прозвучал: ")), qPrintable(line));
        QVERIFY2(line.contains(says), qPrintable(line));
    }
    QVERIFY(line.contains(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  "))));
    // The tick went on: 0:00 written and shown, the clock still running.
    QCOMPARE(F_Admin->L_Sec_1->caption(), QStringLiteral("0"));
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, 0));
    QVERIFY(F_Admin->Timer_round->enabled());
    // Nothing came up to take the keyboard from the operator.
    QCoreApplication::processEvents();
    QCOMPARE(visibleWindows(), windows);
    QCOMPARE(QApplication::focusWidget(), F_Admin->E_aka_Lastname);
    QVERIFY(m_failures.isEmpty());

    tick(); // the round ends as ever
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    // The next gong's failure is said again and the first stays in the history.
    setRound(2, QStringLiteral("0"), QStringLiteral("1"));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);
    tick();
    QTRY_COMPARE(warning.count(), 2);
    QCOMPARE(F_Admin->statusHistory().size(), 2);
    QVERIFY(m_failures.isEmpty());
}

SCOREBOARD_TEST_MAIN(TestFaults)

#include "tst_faults.moc"
