#include "startup.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "errorbox.h"
#include "hotkeys.h"
#include "imagefile.h"
#include "keepawake.h"
#include "lostscreen.h"
#include "resources.h"
#include "tevents.h"
#include "tmediaplayer.h"
#include "translation.h"
#include "typeface.h"
#include "utf8locale.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <chrono>

void addOperatorAids(TF_Admin *console)
{
    Hotkeys::install(console);
    console->whenBoardBuilt([console](TF_Tablo *board) {
        auto *awake =
            new KeepAwake(board, KeepAwake::tr("The board is shown to the audience"), console);
        // The technical reason stays out of the status line: the operator can do nothing
        // with it.
        QObject::connect(awake, &KeepAwake::unavailable, console, [console](const QString &) {
            console->showStatus(KeepAwake::unavailableMessage());
        });
        watchScreens(console, board);
    });
}

std::unique_ptr<TF_Admin> createWindows(TF_Admin::BoardBuild board)
{
    Resources::init();
    // Before any window gets its title.
    Utf8Locale::install();
    Translation::install();
    Typeface::install();
    // Errors escaping a click or a tick end in the error box, not in Qt's signal code.
    Events::setFailureHandler([](std::exception_ptr e) { ErrorBox::report(e); });
    auto console = std::make_unique<TF_Admin>(nullptr, board);
    addOperatorAids(console.get());
    return console;
}

namespace {

QMargins frameMargins(const QWidget *w)
{
    return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

void fitAndCentre(TF_Admin *console, const QMargins &frame)
{
    const QRect area = console->screen()->availableGeometry();
    const QSize room = area.size().shrunkBy(frame);
    const QSize stored = console->layoutSize();
    QSize client = stored;
    if (stored.width() > room.width() || stored.height() > room.height()) {
        const qreal factor = TForm::fitFactor(stored, room);
        client = QSize(int(stored.width() * factor), int(stored.height() * factor));
    }
    // The client area's own rectangle inside the centred frame: the window manager
    // puts that where asked, whatever it makes of a frame position.
    const QRect outer =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client.grownBy(frame), area);
    console->setGeometry(outer.marginsRemoved(frame));
}

// Places the console again when its frame turns out other than assumed, until the
// operator first touches it.
class Placement : public QObject
{
public:
    Placement(TF_Admin *console, const QMargins &assumed)
        : QObject(console), m_console(console), m_assumed(assumed)
    {
        console->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Also seen while the console is taken down: only its QWidget part is left then.
        auto *window = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::NonClientAreaMouseButtonPress:
            deleteLater();
            break;
        default:
            // Known at the latest when the window manager has framed and exposed it; the
            // console is placed again outside the event that told.
            if (const QMargins frame = frameMargins(window); frame != m_assumed) {
                m_assumed = frame;
                QMetaObject::invokeMethod(
                    this, [this] { fitAndCentre(m_console, m_assumed); }, Qt::QueuedConnection);
            }
            break;
        }
        return false;
    }

private:
    TF_Admin *m_console; // this object's parent
    QMargins m_assumed;
};

} // namespace

void placeOnWorkArea(TF_Admin *console)
{
    const QMargins frame = frameMargins(console);
    fitAndCentre(console, frame);
    new Placement(console, frame);
}

namespace {

// Builds the hidden board once the console's first frame is out: the operator sees the
// console that much sooner. The board is built before any input all the same, since every
// handler reaches it through TF_Admin::board().
class BoardAfterFirstFrame : public QObject
{
public:
    explicit BoardAfterFirstFrame(TF_Admin *console) : QObject(console), m_console(console)
    {
        console->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_console && event->type() == QEvent::Paint) {
            m_console->removeEventFilter(this);
            // Queued: runs once the frame being painted has been flushed.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    Events::guarded([this] { m_console->board(); });
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    TF_Admin *m_console; // this object's parent
};

} // namespace

std::unique_ptr<TF_Admin> openConsole()
{
    Resources::init();
    QApplication::setWindowIcon(
        QPixmap::fromImage(readImageFile(QStringLiteral(":/images/icon.png"))));
    auto console = createWindows(TF_Admin::BoardBuild::Later);
    new BoardAfterFirstFrame(console.get());
    console->setScreen(QGuiApplication::primaryScreen());
    // The frame of a window that exists is known on some platforms before it is shown.
    console->winId();
    placeOnWorkArea(console.get());
    console->show();
    return console;
}

namespace {
// After the console's first frame, on a machine that may still be busy starting it.
constexpr std::chrono::milliseconds kSoundWarmUpDelay{2000};
} // namespace

int runProgram(int &argc, char **argv, const std::function<void(TF_Admin *)> &started)
{
    TApplication app(argc, argv);
    std::unique_ptr<TF_Admin> console;
    try {
        console = openConsole();
    } catch (...) {
        ErrorBox::report(std::current_exception());
        return 0;
    }
    if (started) started(console.get());
    // The sound process starts once the console is up, not in its way: the first gong,
    // or F9, then finds it ready.
    QTimer::singleShot(kSoundWarmUpDelay, console.get(), [c = console.get()] {
        Events::guarded([c] { c->board()->MediaPlayer1->warmUp(); });
    });
    QApplication::exec();
    // The sound process goes with the board's player: killed, never waited on.
    console.reset();
    return 0;
}
