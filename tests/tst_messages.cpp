// The status line: it keeps the latest of the program's notes with their times, and
// shows a long one whole or cut after a word.
#include "consolefixture.h"
#include "testmain.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QtTest>

class TestMessages : public QObject, ConsoleFixture
{
    Q_OBJECT
private slots:
    void cleanup() { tearDownWindows(); }

    void statusLineKeepsTheLatest();
    void statusLineShowsWholeTexts_data();
    void statusLineShowsWholeTexts();
};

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

namespace {

// Words (or one word, without blanks) until the stamped note is `lines` times as wide as
// the status line.
QString noteOfWidth(qreal lines, bool blanks)
{
    const TLabel *line = F_Admin->L_Status;
    const QFontMetrics fm(line->qfont());
    const QString stamp = QStringLiteral("00:00:00  ");
    QString text;
    for (int i = 1; fm.horizontalAdvance(stamp + text) < lines * line->width(); ++i)
        text += (blanks && !text.isEmpty() ? QStringLiteral(" ") : QString()) +
                QStringLiteral("слово%1").arg(i);
    return text;
}

// The columns of the status strip that hold ink of the line's text colour.
QList<int> inkColumns(const QImage &strip)
{
    QList<int> columns;
    for (int x = 0; x < strip.width(); ++x) {
        for (int y = 0; y < strip.height(); ++y) {
            const QRgb p = strip.pixel(x, y);
            // Navy and its anti-aliased edges on the grey strip.
            if (qBlue(p) > qRed(p) + 40 && qRed(p) < 160) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

void TestMessages::statusLineShowsWholeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits") << "Проверка гонга: гонг запущен (/usr/share/karate-scoreboard/gong.mp3)"
                          << true;
    // The note that was cut off at "…Положите его в од".
    QTest::newRow("the missing gong")
        << QStringLiteral("Гонг не прозвучал: файла gong.mp3 нет ни в одной из папок "
                          "/home/operator, /usr/bin, /usr/share/karate-scoreboard. "
                          "Положите его в одну из них.")
        << true;
    QTest::newRow("one and a half lines, condensed") << "1.5" << true;
    QTest::newRow("just under two lines, condensed") << "1.9" << true;
    QTest::newRow("beyond two lines, cut after a word") << "2.5" << false;
    QTest::newRow("one word of three lines, cut in it") << "3 no blanks" << false;
}

// A note wider than the line is drawn narrower, down to half its width, so that it shows
// whole; a wider one is cut after a word with "…". Either way the tooltip holds it whole,
// and nothing runs into the margin at the line's end.
void TestMessages::statusLineShowsWholeTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    setUpWindows();
    if (bool isNumber = false; text.split(u' ').first().toDouble(&isNumber), isNumber)
        text = noteOfWidth(text.split(u' ').first().toDouble(), !text.endsWith(u"no blanks"));
    TLabel *line = F_Admin->L_Status;
    F_Admin->showStatus(text);
    const QString caption = line->caption();
    QVERIFY(line->toolTip().contains(caption));
    const QString shown = line->shownText();
    if (whole) {
        QCOMPARE(shown, caption);
    } else {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        const QString head = shown.chopped(1);
        QVERIFY2(caption.startsWith(head) && head.size() > 20, qPrintable(shown));
        if (text.contains(u' ')) QCOMPARE(caption.at(head.size()), QChar(u' '));
        // Cut no shorter than it must be: at half width it still fills most of the line.
        QVERIFY(QFontMetrics(line->qfont()).horizontalAdvance(head) * TLabel::kMinCondense >
                0.9 * line->width());
    }
    const QImage strip = F_Admin->grab(F_Admin->P_Status->geometry()).toImage();
    const QList<int> ink = inkColumns(strip);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.last() <= line->geometry().right(), qPrintable(QString::number(ink.last())));
    // A condensed note fills the line to its end.
    if (line->textExtent().width() > line->width())
        QVERIFY2(ink.last() > line->geometry().right() - line->width() / 20,
                 qPrintable(QString::number(ink.last())));
}

SCOREBOARD_TEST_MAIN(TestMessages)
#include "tst_messages.moc"
