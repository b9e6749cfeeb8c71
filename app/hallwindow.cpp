/*
 * Shows the hall settings the console holds, writes the operator's changes back and passes clicks
 * on the two countdown buttons straight to the console. The console's Hall value is the state that
 * counts; the controls mirror it. fromConsole() copies it into the controls, once at construction
 * and again at each hallChanged, and toConsole() copies the controls into it after an edit. The
 * flag m_filling keeps the first from setting off the second. The window is found again by its
 * object name, so no pointer to it is kept here.
 */
#include "hallwindow.h"

#include "U_Admin.h"
#include "tcolor.h"
#include "timekeeper.h"
#include "tpanel.h"
#include "typeface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {

// The countdown's name as typed: upper case, as the board shows it.
class UpperCase : public QValidator
{
public:
    using QValidator::QValidator;
    // The line edit takes over the changed input, so small letters turn into capitals as they are
    // typed. Nothing is refused here; the length is limited by the edit's own maximum.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

constexpr int kFontHeight = 19;

// The hour is fixed at 0, so the minutes must stay below 60: 1 min 30 s becomes 00:01:30, while 60
// minutes would give an invalid QTime.
QTime asTime(RoundClock::Time t)
{
    return QTime(0, t.minutes, t.seconds);
}

} // namespace

// The controls are made without a parent and get one when their layout is set on a group box or
// the window. A control left out of the layouts would belong to nobody.
HallWindow::HallWindow(TF_Admin *console)
    : QWidget(console, Qt::Window), warning(new QComboBox), countdownName(new QComboBox),
      countdownTime(new QTimeEdit), countdownStart(new QPushButton), countdownEnd(new QPushButton),
      level(new QSlider(Qt::Horizontal)), levelValue(new QLabel), mute(new QCheckBox),
      m_console(console)
{
    // of() looks the window up by this name; the two must change together.
    setObjectName(QStringLiteral("hallWindow"));
    setWindowTitle(tr("Hall"));
    // Made once and kept: closing only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The console's typeface and its navy text.
    setFont(Typeface::font(kFontHeight));
    QPalette pal = palette();
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(role, toQColor(clNavy));
    setPalette(pal);

    warning->setObjectName(QStringLiteral("warning"));
    // Each entry carries its seconds as item data. fromConsole() and toConsole() go by that
    // number, so the visible text can be translated freely.
    for (const int seconds : Timekeeper::kWarnings)
        warning->addItem(seconds == 0 ? tr("none") : tr("%1 s before").arg(seconds), seconds);
    warning->setToolTip(tr("A short chime, unlike the gong, when the running clock comes down to "
                           "this time before the end of a round. It does not sound where a "
                           "correction, a continued bout or a bout start puts the clock there."));

    countdownName->setObjectName(QStringLiteral("countdownName"));
    // Has to come first: a combo box has a line edit only once it is editable, and the length
    // limit and the validator are set on that line edit.
    countdownName->setEditable(true);
    countdownName->setInsertPolicy(QComboBox::NoInsert);
    for (const char16_t *name : Timekeeper::kCountdownNames)
        countdownName->addItem(QString::fromUtf16(name));
    countdownName->lineEdit()->setMaxLength(Timekeeper::kCountdownNameLength);
    // A line edit does not own its validator, so the combo box is made the parent that deletes it.
    countdownName->lineEdit()->setValidator(new UpperCase(countdownName));
    countdownName->setToolTip(tr("Shown with the time on the board and in the console's status "
                                 "line. Choose one, or type a name of up to %1 characters.")
                                  .arg(Timekeeper::kCountdownNameLength));

    countdownTime->setObjectName(QStringLiteral("countdownTime"));
    countdownTime->setDisplayFormat(QStringLiteral("mm:ss"));
    countdownTime->setMinimumTime(asTime(Timekeeper::kCountdownShortest));
    countdownTime->setMaximumTime(asTime(Timekeeper::kCountdownLongest));
    // The limits in this text are written by hand, while the range above comes from Timekeeper's
    // constants: a change there has to be repeated here.
    countdownTime->setToolTip(tr("Minutes and seconds, from %1 to %2; taken at the next start.")
                                  .arg(QStringLiteral("00:05"), QStringLiteral("59:59")));

    countdownStart->setObjectName(QStringLiteral("countdownStart"));
    countdownEnd->setObjectName(QStringLiteral("countdownEnd"));
    countdownEnd->setText(tr("End"));
    // Tab reaches these buttons but a mouse click does not move the focus to them, so it stays in
    // the field being edited.
    for (QPushButton *button : {countdownStart, countdownEnd})
        button->setFocusPolicy(Qt::TabFocus);

    level->setObjectName(QStringLiteral("level"));
    // The slider counts in steps, not in per cent, so one arrow key press is one whole step. With
    // a step of 5, a level of 70 would be position 14.
    level->setRange(Timekeeper::kLevelLeast / Timekeeper::kLevelStep,
                    Timekeeper::kLevelMost / Timekeeper::kLevelStep);
    level->setPageStep(1);
    level->setTickPosition(QSlider::TicksBelow);
    level->setTickInterval(1);
    level->setToolTip(tr("The loudness of every sound: the gong, the warning, the countdown's "
                         "signal and the gong check (F9)."));
    levelValue->setObjectName(QStringLiteral("levelValue"));
    levelValue->setMinimumWidth(
        levelValue->fontMetrics().horizontalAdvance(QStringLiteral("100 %")));
    levelValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    levelValue->setToolTip(level->toolTip());

    mute->setObjectName(QStringLiteral("mute"));
    mute->setText(tr("Mute"));
    mute->setToolTip(tr("No sound at all, the gong neither, until it is unticked. The status "
                        "line says so in red all the while; the clock and the board go on."));

    const auto group = [](const QString &title, QLayout *layout) {
        auto *box = new QGroupBox(title);
        box->setLayout(layout);
        return box;
    };
    // Copies the control's tooltip to its label, so the tooltip must be set before this is called.
    const auto labelled = [](QGridLayout *grid, int row, const QString &text, QWidget *control) {
        auto *label = new QLabel(text);
        label->setBuddy(control);
        label->setToolTip(control->toolTip());
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
    };

    auto *warningGrid = new QGridLayout;
    labelled(warningGrid, 0, tr("Before the end of a round:"), warning);

    auto *countdownGrid = new QGridLayout;
    labelled(countdownGrid, 0, tr("Name:"), countdownName);
    labelled(countdownGrid, 1, tr("Time (min:sec):"), countdownTime);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(countdownStart);
    buttons->addWidget(countdownEnd);
    countdownGrid->addLayout(buttons, 2, 0, 1, 2);

    auto *soundGrid = new QGridLayout;
    auto *levelRow = new QHBoxLayout;
    levelRow->addWidget(level, 1);
    levelRow->addWidget(levelValue);
    auto *levelLabel = new QLabel(tr("Level:"));
    levelLabel->setBuddy(level);
    levelLabel->setToolTip(level->toolTip());
    soundGrid->addWidget(levelLabel, 0, 0);
    soundGrid->addLayout(levelRow, 0, 1);
    soundGrid->addWidget(mute, 1, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(group(tr("Warning"), warningGrid));
    layout->addWidget(group(tr("Second countdown"), countdownGrid));
    layout->addWidget(group(tr("Sound"), soundGrid));
    layout->addStretch();

    // Filled before the signals are connected, so building the window writes nothing back to the
    // console.
    fromConsole();
    connect(console, &TF_Admin::hallChanged, this, &HallWindow::fromConsole);
    connect(warning, &QComboBox::currentIndexChanged, this, &HallWindow::toConsole);
    connect(countdownName, &QComboBox::editTextChanged, this, &HallWindow::toConsole);
    connect(countdownTime, &QTimeEdit::timeChanged, this, &HallWindow::toConsole);
    connect(level, &QSlider::valueChanged, this, &HallWindow::toConsole);
    connect(mute, &QCheckBox::toggled, this, &HallWindow::toConsole);
    // The buttons change nothing in this window themselves: the start button's text and the
    // enabled state of both are set in fromConsole() alone.
    connect(countdownStart, &QPushButton::clicked, console, &TF_Admin::countdownStartOrPause);
    connect(countdownEnd, &QPushButton::clicked, console, &TF_Admin::countdownEnd);
}

HallWindow *HallWindow::of(const TF_Admin *console)
{
    return console->findChild<HallWindow *>(QStringLiteral("hallWindow"),
                                            Qt::FindDirectChildrenOnly);
}

HallWindow *HallWindow::open(TF_Admin *console)
{
    HallWindow *hall = of(console);
    if (!hall) {
        hall = new HallWindow(console);
        hall->placeBesideConsole();
    }
    // Clears the minimised bit only; a maximised window stays maximised.
    hall->setWindowState(hall->windowState() & ~Qt::WindowMinimized);
    hall->QWidget::show();
    hall->raise();
    hall->activateWindow();
    // The arrow keys change the warning at once.
    hall->warning->setFocus(Qt::ActiveWindowFocusReason);
    return hall;
}

// close() merely hides the window and of() still finds it afterwards, so visibility decides here,
// not whether the window exists.
void HallWindow::toggle(TF_Admin *console)
{
    HallWindow *hall = of(console);
    // A minimised one is brought back, not closed.
    if (hall && hall->isVisible() && !hall->isMinimized())
        hall->close();
    else
        open(console);
}

void HallWindow::fromConsole()
{
    // The setters below emit the same change signals as the operator's edits. Without the flag the
    // first of them would send half-filled controls to the console. It must be cleared on every
    // way out, or later edits would be ignored.
    m_filling = true;
    const TF_Admin::Hall &h = m_console->hall();
    // findData() gives -1 for a number of seconds that is not in the list; the first entry is
    // chosen then.
    warning->setCurrentIndex(std::max(0, warning->findData(h.warningBefore)));
    // Left as typed while it names the same (a blank being typed after it).
    if (Timekeeper::countdownName(countdownName->currentText()) != h.countdownName)
        countdownName->setEditText(h.countdownName);
    countdownTime->setTime(asTime(h.countdownTime));
    // Whole-number division: a level between two steps puts the slider on the lower one, while the
    // label shows the level itself.
    level->setValue(h.level / Timekeeper::kLevelStep);
    levelValue->setText(QStringLiteral("%1 %").arg(h.level));
    mute->setChecked(h.muted);

    using State = Timekeeper::Countdown::State;
    const State state = m_console->countdown().state;
    // Hidden and Ended both fall through to the start text; in Ended the button is disabled as
    // well.
    countdownStart->setText(state == State::Running  ? tr("Pause")
                            : state == State::Paused ? tr("Run on")
                                                     : tr("Start"));
    countdownStart->setEnabled(state != State::Ended);
    countdownEnd->setEnabled(state != State::Hidden);
    m_filling = false;
}

void HallWindow::toConsole()
{
    if (m_filling) return;
    // Starts from the console's present settings, so whatever Hall holds beyond these controls is
    // kept.
    TF_Admin::Hall h = m_console->hall();
    h.warningBefore = warning->currentData().toInt();
    h.countdownName = countdownName->currentText();
    const QTime t = countdownTime->time();
    h.countdownTime = {t.minute(), t.second()};
    h.level = level->value() * Timekeeper::kLevelStep;
    h.muted = mute->isChecked();
    m_console->setHall(h);
    // Read back from the console rather than from the slider, so the label shows the level the
    // console holds after setHall().
    levelValue->setText(QStringLiteral("%1 %").arg(m_console->hall().level));
}

void HallWindow::placeBesideConsole()
{
    // On the operator's display, over the console's column of the next bout, where it
    // leaves the clock and the score boxes in view: never on the audience's display.
    QScreen *screen = m_console->screen();
    setScreen(screen);
    adjustSize();
    const QRect area = screen->availableGeometry();
    const QRect console = m_console->frameGeometry();
    // Its title bar (about 30 px, not known before it is shown) just below the console's
    // header band, which it leaves in view.
    const int below = m_console->Panel_Next->mapToGlobal(QPoint()).y();
    // Never larger than the usable area, so the clamping below can bring the whole of it into
    // view.
    QRect r(QPoint(), size().boundedTo(area.size()));
    r.moveTopRight(QPoint(console.right() - 16, below + 36));
    // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
    // allow. On an area from 0 to 1919 a 400 px window may start at 1519 at most; a 1920 px one
    // would give -1, and 0 is taken.
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
    setGeometry(r);
}

void HallWindow::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Esc that the focused control has not used itself arrives here and closes the
    // window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
