#pragma once

#include <QWidget>

class QTextBrowser;
class TF_Admin;

// The operator's short manual, opened with F1: the steps of a bout, the keys, the status
// line's messages and where the gong's file goes. A window of its own, owned by the
// console and shown on the console's display; it blocks nothing, so the clock, the keys
// and the board go on while it is open. Esc or its close box closes it.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the console's help window, made at the first call, and brings it to the front.
    static HelpWindow *open(TF_Admin *console);
    // The console's help window, if it was ever opened.
    static HelpWindow *of(const TF_Admin *console);

    // The manual as rich text, in the language of the installed translation.
    static QString manual();
    QTextBrowser *browser() const { return m_browser; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit HelpWindow(TF_Admin *console);
    void placeOnConsoleScreen();

    TF_Admin *m_console; // the parent
    QTextBrowser *m_browser;
};
