// "Проверить гонг" (F9): plays gong.mp3 through the round end's path and says in the
// status line how it went; while the clock runs it does nothing. The sound goes to a
// private sound server whose only output plays into nothing. Triggered as its key
// triggers it; the key itself is tst_hotkeys'.
#include "consolefixture.h"
#include "soundserver.h"
#include "testmain.h"
#include "tmediaplayer.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The sound process up and its output flowing before a check, as on a sound card the
// output starts at once: a fresh null sink begins its first stream only when it wakes,
// up to 2 s later, and a gong must be out within 1 s. What is checked is what the check
// says, not how soon a process or a server starts.
static void readyOutput(TMediaPlayer *gong)
{
    // A gong under way is waited out first: its output is readied by then.
    QTRY_VERIFY_WITH_TIMEOUT(gong->state() != TMediaPlayer::State::Sounding, 15000);
    gong->prepare();
    QTRY_COMPARE_WITH_TIMEOUT(gong->state(), TMediaPlayer::State::Idle, 30000);
}

class TestGongCheck : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { tearDownWindows(); }

    void check_data();
    void check();
    void secondCheck_data();
    void secondCheck();
    void named();

private:
    SoundServer m_server;
    bool m_haveServer = false;
    QTemporaryDir m_shim; // the read shim's orders
};

void TestGongCheck::initTestCase()
{
    m_haveServer = m_server.startForThisProcess();
#ifdef READSHIM
    QVERIFY(m_shim.isValid());
    preloadReadShim("gong-unreadable.mp3", m_shim.filePath(QStringLiteral("order")));
#endif
}

void TestGongCheck::init()
{
    setUpWindows();
    F_Admin->show();
    QVERIFY(QTest::qWaitForWindowExposed(F_Admin));
}

void TestGongCheck::check_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("clockRuns");
    QTest::addColumn<bool>("boardActive");
    QTest::addColumn<QString>("says"); // empty: nothing said, nothing opened
    QTest::newRow("played") << "gong.mp3" << false << false << "Проверка гонга: гонг запущен (";
    QTest::newRow("played, the board active")
        << "gong.mp3" << false << true << "Проверка гонга: гонг запущен (";
    // Taken for MP3 by its tag; only the decoder finds out.
    QTest::newRow("damaged MP3") << "gong-damaged.mp3" << false << false
                                 << "Гонг не прозвучал: звуковой файл не воспроизводится";
    // It starts to play, and is told as cut once what could be decoded has been heard.
    QTest::newRow("half damaged") << "gong-half.mp3" << false << false
                                  << "Гонг прерван: звук не удалось декодировать до конца";
#ifdef READSHIM
    // A good file that the system cannot read (a failing stick): not said to be no MP3.
    QTest::newRow("unreadable") << "gong-unreadable.mp3" << false << false
                                << "не удалось прочитать";
#endif
    QTest::newRow("missing file") << "gong-missing.mp3" << false << false
                                  << "Гонг не прозвучал: файла gong-missing.mp3 нет";
    QTest::newRow("refused while the clock runs") << "gong.mp3" << true << false << "";
}

void TestGongCheck::check()
{
    QFETCH(QString, fileName);
    QFETCH(bool, clockRuns);
    QFETCH(bool, boardActive);
    QFETCH(QString, says);
    if (!m_haveServer && fileName != u"gong-missing.mp3" && !clockRuns)
        QSKIP("No private sound server (pulseaudio) could be started");
    QTemporaryDir dir;
    const QString startDir = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(startDir); });
    if (fileName == u"gong-damaged.mp3" || fileName == u"gong-half.mp3" ||
        fileName == u"gong-unreadable.mp3") {
        QFile gong(QFINDTESTDATA("../resources/gong.mp3"));
        QVERIFY(gong.open(QIODevice::ReadOnly));
        const QByteArray good = gong.readAll();
        QVERIFY(QDir::setCurrent(dir.path()));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileName == u"gong-damaged.mp3" ? damagedMp3()
                   : fileName == u"gong-half.mp3"  ? halfDamaged(good)
                                                   : good);
    }
#ifdef READSHIM
    if (fileName == u"gong-unreadable.mp3")
        QVERIFY(readOrder(m_shim.filePath(QStringLiteral("order")), "fail"));
    const auto noOrder =
        qScopeGuard([this] { readOrder(m_shim.filePath(QStringLiteral("order")), ""); });
#endif
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    gong->setFileName(fileName);
    QWidget *focus = F_Admin->E_aka_Lastname;
    if (boardActive) {
        startBout();
        QTRY_COMPARE(QApplication::activeWindow(), F_Tablo);
        focus = QApplication::focusWidget();
    } else {
        F_Admin->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), F_Admin);
        focus->setFocus();
    }
    if (!clockRuns && fileName != u"gong-missing.mp3") readyOutput(gong);
    F_Admin->Timer_round->setEnabled(clockRuns);
    F_Admin->showStatus(QString());
    const QString clock = F_Admin->L_Time->caption();
    QSignalSpy opened(gong, &TMediaPlayer::opened);

    F_Admin->gongCheckAction->trigger();
    if (says.isEmpty()) {
        QCoreApplication::processEvents();
        QCOMPARE(opened.count(), 0);
        QVERIFY(F_Admin->L_Status->caption().isEmpty());
    } else {
        QTRY_VERIFY2(F_Admin->L_Status->caption().contains(says),
                     qPrintable(F_Admin->L_Status->caption()));
    }
    if (says.startsWith(u"Проверка")) {
        // The file a round end opens, named in the note.
        QCOMPARE(opened.count(), 1);
        QCOMPARE(QFileInfo(gong->openedPath()).fileName(), QStringLiteral("gong.mp3"));
        QVERIFY(
            F_Admin->L_Status->caption().contains(QDir::toNativeSeparators(gong->openedPath())));
    }
    QCOMPARE(F_Admin->Timer_round->enabled(), clockRuns);
    QCOMPARE(F_Admin->L_Time->caption(), clock);
    QCOMPARE(QApplication::focusWidget(), focus);
}

// A sound once decoded is kept while its file stays as it was; a file replaced
// between two checks is read again.
void TestGongCheck::secondCheck_data()
{
    QTest::addColumn<QString>("replacement"); // "": the file is left alone
    QTest::addColumn<QString>("says");
    const QString plays = QStringLiteral("Проверка гонга: гонг запущен (");
    const QString fails = QStringLiteral("Гонг не прозвучал: звуковой файл не воспроизводится");
    QTest::newRow("unchanged") << "" << plays;
    QTest::newRow("replaced, other size") << "shorter" << fails;
    QTest::newRow("replaced, same size") << "same size" << fails;
    // As a copy that keeps the time may leave it: only the content tells it apart.
    QTest::newRow("replaced, same size and time") << "same size and time" << fails;
}

void TestGongCheck::secondCheck()
{
    QFETCH(QString, replacement);
    QFETCH(QString, says);
    if (!m_haveServer) QSKIP("No private sound server (pulseaudio) could be started");
    const QString original = TMediaPlayer::resolve(QStringLiteral("gong.mp3"));
    QVERIFY(!original.isEmpty());
    QTemporaryDir dir;
    const QString startDir = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(startDir); });
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QFile::copy(original, QStringLiteral("gong.mp3")));
    TMediaPlayer *gong = F_Tablo->MediaPlayer1;
    gong->setFileName(QStringLiteral("gong.mp3"));
    F_Admin->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), F_Admin);
    readyOutput(gong);

    const auto check = [&](const QString &expected) {
        readyOutput(gong);
        F_Admin->showStatus(QString());
        F_Admin->gongCheckAction->trigger();
        QTRY_VERIFY2(F_Admin->L_Status->caption().contains(expected),
                     qPrintable(F_Admin->L_Status->caption()));
    };
    check(QStringLiteral("Проверка гонга: гонг запущен ("));
    if (!replacement.isEmpty()) {
        QFile file(QStringLiteral("gong.mp3"));
        const qint64 size = file.size();
        const QDateTime written = QFileInfo(file).lastModified();
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray damaged = damagedMp3();
        if (replacement.startsWith(u"same size"))
            damaged = damaged.leftJustified(size, '\x55', true);
        file.write(damaged);
        file.close();
        QCOMPARE(file.size() == size, replacement.startsWith(u"same size"));
        // Within the second it was copied: the time alone tells it apart, unless it is
        // the same too.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(replacement == u"same size and time" ? written : written.addMSecs(1),
                             QFileDevice::FileModificationTime));
        file.close();
    }
    check(says);
}

// Its key and the clock buttons' tooltips that name it are tst_hotkeys'.
void TestGongCheck::named()
{
    QCOMPARE(F_Admin->gongCheckAction->text(), QStringLiteral("Проверить гонг"));
}

SCOREBOARD_TEST_MAIN(TestGongCheck)

#include "tst_gongcheck.moc"
