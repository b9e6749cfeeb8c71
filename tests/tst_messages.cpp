// The program's messages: Russian whatever the system locale, and the status line that
// keeps the latest of them with their times.
#include "consolefixture.h"
#include "keepawake.h"
#include "testmain.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TestMessages : public QObject, ConsoleFixture
{
    Q_OBJECT
public:
    // The child of russianWhateverTheLocale: the program's own start-up, then one of its texts.
    static std::optional<int> runInstead()
    {
        if (!qEnvironmentVariableIsSet("TST_MESSAGES_CHILD")) return std::nullopt;
        auto console = createWindows();
        QTextStream(stdout) << KeepAwake::unavailableMessage() << '\n';
        return 0;
    }

private slots:
    void cleanup() { tearDownWindows(); }

    void russianWhateverTheLocale_data();
    void russianWhateverTheLocale();
    void statusLineKeepsTheLatest();
};

void TestMessages::russianWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8";
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8";
}

// A fresh process each: the system locale is read once per process.
void TestMessages::russianWhateverTheLocale()
{
    QFETCH(QString, locale);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TST_MESSAGES_CHILD"), QStringLiteral("1"));
    for (const char *name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        env.insert(QString::fromLatin1(name), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    QVERIFY2(out.startsWith(QStringLiteral("Экран может погаснуть во время поединка")),
             qPrintable(out));
}

void TestMessages::statusLineKeepsTheLatest()
{
    setUpWindows();
    const int kept = TF_Admin::kStatusHistory;
    for (int i = 1; i <= kept + 2; ++i)
        F_Admin->showStatus(QStringLiteral("note %1").arg(i));
    const QRegularExpression stamped(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  note (\\d+)$"));
    // The line shows the newest; the history has the latest, newest first, each with its time.
    QVERIFY(stamped.match(F_Admin->L_Status->caption()).hasMatch());
    QVERIFY(F_Admin->L_Status->caption().endsWith(QStringLiteral("note %1").arg(kept + 2)));
    const QStringList history = F_Admin->statusHistory();
    QCOMPARE(history.size(), kept);
    for (int i = 0; i < kept; ++i) {
        const QRegularExpressionMatch m = stamped.match(history[i]);
        QVERIFY2(m.hasMatch(), qPrintable(history[i]));
        QCOMPARE(m.captured(1).toInt(), kept + 2 - i);
        QVERIFY(F_Admin->L_Status->toolTip().contains(history[i]));
        QVERIFY(F_Admin->P_Status->toolTip().contains(history[i]));
    }
    QVERIFY(F_Admin->L_Status->toolTip().startsWith(QStringLiteral("Последние сообщения:")));
    // Clearing the line keeps what was said.
    F_Admin->showStatus(QString());
    QVERIFY(F_Admin->L_Status->caption().isEmpty());
    QCOMPARE(F_Admin->statusHistory(), history);
}

SCOREBOARD_TEST_MAIN(TestMessages)
#include "tst_messages.moc"
