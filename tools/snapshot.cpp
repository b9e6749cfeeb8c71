// Renders both windows into PNG files, for the README and for reviewers.
//   QT_QPA_PLATFORM=offscreen snapshot OUTDIR
// writes OUTDIR/board-startup.png, OUTDIR/console-startup.png and
// OUTDIR/console-kumite.png (the console after a click on the kumite box).
#include "U_Admin.h"
#include "U_Tablo.h"
#include "startup.h"
#include "tcheckbox.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

void save(QWidget *w, const QString &path)
{
    w->grab().save(path);
    QTextStream(stdout) << path << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    auto console = createWindows();
    save(F_Tablo, out + QStringLiteral("/board-startup.png"));
    save(F_Admin, out + QStringLiteral("/console-startup.png"));
    F_Admin->CB_kumite->click();
    save(F_Admin, out + QStringLiteral("/console-kumite.png"));
    return 0;
}
