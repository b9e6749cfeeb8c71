#include "startup.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "errorbox.h"
#include "hotkeys.h"
#include "keepawake.h"
#include "lostscreen.h"
#include "translation.h"
#include "typeface.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>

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
    auto console = std::make_unique<TF_Admin>();
    // Owned by the console: stays in front of it, has no taskbar entry of its own.
    auto *board = new TF_Tablo(console.get());
    addOperatorAids(console.get(), board);
    return console;
}

std::unique_ptr<TF_Admin> openConsole()
{
    initResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon.png")));
    auto console = createWindows();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    F_Admin->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                             F_Admin->size(), area));
    F_Admin->show();
    return console;
}

int runProgram(int &argc, char **argv)
{
    TApplication app(argc, argv);
    std::unique_ptr<TF_Admin> console;
    try {
        console = openConsole();
    } catch (...) {
        ErrorBox::report(std::current_exception());
        return 0;
    }
    QApplication::exec();
    return 0;
}
