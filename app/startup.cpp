#include "startup.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "errorbox.h"
#include "hotkeys.h"
#include "imagefile.h"
#include "keepawake.h"
#include "lostscreen.h"
#include "tevents.h"
#include "tmediaplayer.h"
#include "translation.h"
#include "typeface.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <cstdio>
#include <cstdlib>

void initResources()
{
    // The resources live in a static library; this keeps them linked in.
    Q_INIT_RESOURCE(resources);
}

void addOperatorAids(TF_Admin *console, TF_Tablo *board)
{
    Hotkeys::install(console, board);

    auto *awake = new KeepAwake(board, QStringLiteral("Табло показано зрителям"), console);
    // The technical reason stays out of the status line: the operator can do nothing with it.
    QObject::connect(awake, &KeepAwake::unavailable, console, [console](const QString &) {
        console->showStatus(KeepAwake::unavailableMessage());
    });

    QObject::connect(qApp, &QGuiApplication::screenRemoved, console, [console, board](QScreen *s) {
        if (hideFromRemovedScreen(board, s, console))
            console->showStatus(boardHiddenMessage());
    });
}

std::unique_ptr<TF_Admin> createWindows()
{
    initResources();
    Translation::install();
    Typeface::install();
    // Errors escaping a click or a tick end in the error box, not in Qt's signal code.
    Events::setFailureHandler([](std::exception_ptr e) { ErrorBox::report(e); });
    auto console = std::make_unique<TF_Admin>();
    // Owned by the console: stays in front of it, has no taskbar entry of its own.
    auto *board = new TF_Tablo(console.get());
    addOperatorAids(console.get(), board);
    return console;
}

std::unique_ptr<TF_Admin> openConsole()
{
    initResources();
    QApplication::setWindowIcon(QPixmap::fromImage(readImageFile(QStringLiteral(":/images/icon.png"))));
    auto console = createWindows();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    F_Admin->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                             F_Admin->size(), area));
    F_Admin->show();
    return console;
}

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
    if (started)
        started(console.get());
    QApplication::exec();
    console.reset();
    // Quitting never waits on the sound system: a sound thread stuck in a hung sound
    // server is left behind, and so are the exit handlers that would wait for it.
    if (!TMediaPlayer::shutdown(std::chrono::milliseconds(300))) {
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
