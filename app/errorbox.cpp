#include "errorbox.h"

#include "U_Admin.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <deque>

namespace {

// Centres the box on the console, on the console's display. The box sets its size
// while it is being shown, before it reaches the screen: centred again on that resize.
class CentreOn : public QObject
{
public:
    CentreOn(QWidget *console, QObject *parent) : QObject(parent), m_console(console) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
            auto *box = static_cast<QWidget *>(watched);
            QRect r = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                          box->frameGeometry().size(), m_console->frameGeometry());
            const QRect area = m_console->screen()->availableGeometry();
            r.moveLeft(std::clamp(r.left(), area.left(),
                                  std::max(area.left(), area.right() - r.width() + 1)));
            r.moveTop(std::clamp(r.top(), area.top(),
                                 std::max(area.top(), area.bottom() - r.height() + 1)));
            box->move(r.topLeft());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_console;
};

ErrorBox::Presenter g_presenter;
std::deque<QString> g_pending;
bool g_showing = false;

void present(const QString &text)
{
    const QString caption = ErrorBox::caption();
    if (g_presenter) {
        g_presenter(caption, text);
        return;
    }
    // Always the console's, never the active window's: after a score click that is the
    // board, and a box there would sit on the audience's display and leave the console blocked.
    QWidget *console = F_Admin && F_Admin->isVisible() ? F_Admin : nullptr;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, console);
    if (console) box.installEventFilter(new CentreOn(console, &box));
    box.exec();
}

void innermost(const std::exception &e, QString &found)
{
    const QString msg = QString::fromUtf8(e.what());
    if (!msg.isEmpty()) found = msg;
    try {
        std::rethrow_if_nested(e);
    } catch (const std::exception &inner) {
        innermost(inner, found);
    } catch (...) {
    }
}

} // namespace

namespace ErrorBox {

QString caption()
{
    return QCoreApplication::translate("ErrorBox", "Karate scoreboard");
}

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString messageOf(std::exception_ptr error)
{
    QString found;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception &e) {
        innermost(e, found);
    } catch (...) {
    }
    return withFullStop(found);
}

void report(std::exception_ptr error)
{
    report(messageOf(error));
}

void report(const QString &text)
{
    g_pending.push_back(text);
    if (g_showing) return;
    g_showing = true;
    while (!g_pending.empty()) {
        const QString next = g_pending.front();
        g_pending.pop_front();
        try {
            present(next);
        } catch (...) {
            // A box that cannot be shown must not take the queue down with it.
        }
    }
    g_showing = false;
}

void setPresenter(Presenter presenter)
{
    g_presenter = std::move(presenter);
}

} // namespace ErrorBox
