// The gong that cannot sound: no sound device, gong.mp3 that is no MP3 sound, a
// missing file. In each case the tick completes, the console says what went wrong
// in a warning that does not block the clock, and no error box appears.
#include "clocktext.h"
#include "consolefixture.h"
#include "errorbox.h"
#include "tmediaplayer.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestFaults : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void gongThatCannotSound_data();
    void gongThatCannotSound();

private:
    QStringList m_errorBoxes;
    QString m_startDir;
    QTemporaryDir m_dir;
};

void TestFaults::init()
{
    m_errorBoxes.clear();
    ErrorBox::setPresenter([this](const QString &, const QString &text) { m_errorBoxes << text; });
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
    ErrorBox::setPresenter({});
}

void TestFaults::gongThatCannotSound_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("inCurrentDir"); // empty: no such file there
    QTest::addColumn<QString>("says");
    // gong.mp3 beside the test program is a good one; this process has no sound device.
    QTest::newRow("no sound device") << "gong.mp3" << QByteArray() << "no sound device";
    // The current directory is looked in first.
    QTest::newRow("not an MP3 sound") << "gong.mp3" << QByteArray("RIFF....WAVEfmt ")
                                      << "gong.mp3 is not an MP3 sound";
    QTest::newRow("missing") << "gong-missing.mp3" << QByteArray() << "was found neither in";
}

void TestFaults::gongThatCannotSound()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, inCurrentDir);
    QFETCH(QString, says);
    if (!inCurrentDir.isEmpty()) {
        QFile file(QStringLiteral("gong.mp3"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(inCurrentDir);
    }
    F_Tablo->MediaPlayer1->setFileName(fileName);
    QSignalSpy warning(F_Admin, &TF_Admin::warning);
    setRound(1, QStringLiteral("0"), QStringLiteral("1"));
    F_Admin->SB_BeginClick(F_Admin->SB_Begin);

    tick();
    QCOMPARE(warning.count(), 1);
    const QString text = warning.at(0).at(0).toString();
    QVERIFY2(text.contains(says), qPrintable(text));
    // The tick went on: 0:00 written and shown, the clock still running.
    QCOMPARE(F_Admin->L_Sec_1->caption(), QStringLiteral("0"));
    QCOMPARE(F_Admin->L_Time->caption(), clockText(0, 0));
    QCOMPARE(F_Tablo->L_Time->caption(), clockText(0, 0));
    QVERIFY(F_Admin->Timer_round->enabled());
    auto *box = F_Admin->findChild<QMessageBox *>(QStringLiteral("gongWarning"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->text(), text);
    QVERIFY(m_errorBoxes.isEmpty());

    tick(); // the round ends as ever
    QVERIFY(!F_Admin->Timer_round->enabled());
    QCOMPARE(F_Admin->L_Round->caption(), QStringLiteral("2"));
    QVERIFY(m_errorBoxes.isEmpty());
}

int main(int argc, char **argv)
{
    // No sound server answers here, so this process has no sound device wherever it runs.
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
    TestFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
