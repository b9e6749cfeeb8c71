#pragma once

// Shared by the tests and the benchmarks: quieting the offscreen platform's notes,
// reading this process's resident memory, a clock that the test moves, the text a
// control drew, and typing into an edit as the operator does (where Qt Test is linked).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <chrono>

// The offscreen platform says on every show and raise of the board what it cannot do;
// in a long run that buries the report. Installs a message handler that drops just those
// notes.
inline void quietOffscreenNotes()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (message.startsWith(u"This plugin does not support")) return;
            if (previous) previous(type, context, message);
        });
}

// A field of /proc/self/status (or of another status file) in its own unit, -1 if absent.
inline long long statusField(const char *field,
                             const QString &path = QStringLiteral("/proc/self/status"))
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// This process's resident set size in KiB, -1 where the system does not say.
inline long long residentKiB()
{
    return statusField("VmRSS");
}

// A steady clock that stands still until the test moves it, for what takes its time
// from a clock it is given (TTimer::setClock): a stall is then a step of this clock,
// and no load on the machine can lengthen or shorten it.
class ManualClock
{
public:
    using time_point = std::chrono::steady_clock::time_point;

    time_point now() const { return m_now; }
    void advance(std::chrono::milliseconds by) { m_now += by; }
    // This clock as a function to hand over; it must outlive whoever reads it.
    auto reader() const
    {
        return [this] { return m_now; };
    }

private:
    time_point m_now = std::chrono::steady_clock::now();
};

// What a control draws as its own caption, read from its painting: the texts its painter
// drew, in the order drawn, without its children's or any picture. Hidden or not, the
// control is painted into a device that keeps only the texts.
#if __has_include(<QPaintEngine>)
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>
#include <limits>

class DrawnTextRecorder : public QPaintDevice
{
public:
    explicit DrawnTextRecorder(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QString text() const { return m_engine.text; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        Type type() const override { return User; }
        void drawTextItem(const QPointF &, const QTextItem &item) override { text += item.text(); }
        // Everything else leaves no text.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &,
                       Qt::ImageConversionFlags) override
        {
        }
        void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
        void drawRects(const QRectF *, int) override {}
        void drawRects(const QRect *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawLines(const QLine *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawEllipse(const QRect &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawPoints(const QPoint *, int) override {}
        QString text;
    };
    mutable Engine m_engine;
    QSize m_size;
};

inline QString drawnText(QWidget *control)
{
    DrawnTextRecorder device(control->size());
    control->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.text();
}
#endif

// Only the programs that link Qt Test and Qt Widgets type: the reference programs of the start-up
// benchmark must load no more than Qt Widgets.
#if __has_include(<QTest>) && __has_include(<QLineEdit>)
#include <QLineEdit>
#include <QTest>

// Replaces an edit's text as typed: select all, then one key per character, so the
// edit's own rules (length, case, validator) apply. An empty text leaves it empty.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const Qt::Key key = u < 0x80 ? Qt::Key(QChar(u).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, edit, key, QString(c), Qt::NoModifier);
    }
}
#endif
