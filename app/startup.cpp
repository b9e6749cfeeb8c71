#include "startup.h"

#include "U_Admin.h"
#include "U_Tablo.h"
#include "application.h"
#include "errorbox.h"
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

std::unique_ptr<TF_Admin> createWindows()
{
    initResources();
    Typeface::install();
    auto console = std::make_unique<TF_Admin>();
    // Owned by the console: stays in front of it, has no taskbar entry of its own.
    new TF_Tablo(console.get());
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
