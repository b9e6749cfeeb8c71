#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimeEdit;
class TF_Admin;

// The timekeeper's table, opened with F2: the warning before time-up, the second
// countdown's name and time with its two keys' buttons, the sounds' level and mute. A
// window of its own, owned by the console and shown on the console's display, like the
// help: it blocks nothing, so the clock, the keys and the board go on while it is open.
// F2 again, Esc or its close box closes it. What it sets lasts until the program ends,
// whether it is open or not (TF_Admin::hall()).
class HallWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the console's hall window, made at the first call, brings it to the front and
    // gives the warning's choice the focus.
    static HallWindow *open(TF_Admin *console);
    // F2: opens it, or closes it where it is open.
    static void toggle(TF_Admin *console);
    // The console's hall window, if it was ever opened.
    static HallWindow *of(const TF_Admin *console);

    QComboBox *warning;
    QComboBox *countdownName;
    QTimeEdit *countdownTime;
    QPushButton *countdownStart;
    QPushButton *countdownEnd;
    QSlider *level;
    QLabel *levelValue;
    QCheckBox *mute;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit HallWindow(TF_Admin *console);
    // The controls from the console's settings, and back.
    void fromConsole();
    void toConsole();
    void placeBesideConsole();

    TF_Admin *m_console; // the parent
    bool m_filling = false;
};
