// Random operator sessions run through the real windows, offscreen, and held
// against the model after every action and every tick. The operator's keys come in as
// what they call; that each key reaches its call, in either window, is tst_hotkeys'. A divergence
// shrinks to a minimal session, which is printed with the observables that differ.
//
// CI runs a fixed seed and a modest number of sessions. Many more:
//   RC_PARAMS="max_success=10000" build-test/tests/tst_sessions
// (any RC_PARAMS key given there overrides the defaults below).
#include "consolefixture.h"
#include "model/boardmodel.h"
#include "tcombobox.h"
#include "testmain.h"
#include "testsupport.h"
#include "tmediaplayer.h"
#include "tupdown.h"
#include "windowdump.h"

#include <QtTest>
#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <array>
#include <memory>
#include <sstream>

using Model::BoardModel;
using Model::Control;
using Model::Edit;
using Model::flag;
using Model::hex;
using Model::Observation;

namespace {

// Seed and session count for CI; sessions hold up to 200 actions.
constexpr const char *kDefaultParams = "seed=20240611 max_success=60 max_size=199";

// The system under test: both windows as the console layer builds them.
class Windows
{
public:
    Windows()
    {
        m_fixture.setUpWindows();
        // Whole seconds on a clock the sessions move: runs of a fraction of a second.
        F_Admin->Timer_round->setClock(m_clock.reader());
        F_Admin->Timer_round->setInterval(1000);
        // Every gong then says so on the console, which makes it observable.
        F_Tablo->MediaPlayer1->setFileName(QStringLiteral("no-such-gong.mp3"));
        QObject::connect(F_Admin, &TF_Admin::warning, [this] { ++m_warnings; });
        // Nothing observed here is painted; painting both windows after every action
        // would only make the sessions slow.
        F_Admin->setUpdatesEnabled(false);
        F_Tablo->setUpdatesEnabled(false);
        F_Admin->show();
    }
    ~Windows() { m_fixture.tearDownWindows(); }
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    BoardModel::Samples samples() const
    {
        return {F_Admin->E_Name_turnir->text(),      F_Admin->E_Date_turnir->text(),
                F_Admin->L_siro_Lastname->caption(), F_Admin->L_aka_Lastname->caption(),
                F_Tablo->L_siro_Lastname->caption(), F_Tablo->L_siro_Region->caption(),
                F_Tablo->L_aka_Region->caption()};
    }

    void click(Control c)
    {
        QWidget *window = c == Control::SpeedButton1 ? static_cast<QWidget *>(F_Tablo) : F_Admin;
        // The same event as a mouse click; nothing on a disabled button.
        in<QAbstractButton>(window, Model::nameOf(c))->click();
    }

    void type(Edit e, const QString &typed)
    {
        auto *edit = in<TEdit>(F_Admin, Model::nameOf(e));
        // A disabled edit cannot take the focus, so no key reaches it.
        if (!edit->isEnabled()) return;
        typeInto(edit, typed);
    }

    void spin(int steps)
    {
        for (int i = 0; i < std::abs(steps); ++i)
            F_Admin->UpDown_Number->stepBy(steps > 0 ? 1 : -1);
    }

    void arrowKeys(QWidget *target, int steps)
    {
        if (!target->isEnabled()) return;
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(target, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
    }

    void closeBoard() { F_Tablo->close(); }

    // What the keys that correct the clock, take back, do again and stop call.
    void correct(int seconds) { F_Admin->correctTime(seconds); }
    void stopKey() { F_Admin->stopKey(); }
    void undo() { F_Admin->undo(); }
    void redo() { F_Admin->redo(); }

    // One turn of the mouse wheel over the console's clock.
    void wheel(int notches)
    {
        TLabel *clock = F_Admin->L_Time;
        const QPointF at = QRectF(clock->rect()).center();
        QWheelEvent event(at, clock->mapToGlobal(at), QPoint(),
                          QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(clock, &event);
    }

    // The event loop runs between two actions of the operator: the window system's
    // answers to show, maximise and hide arrive there.
    static void settle() { QCoreApplication::processEvents(); }
    void tick() { ConsoleFixture::tick(); }
    // That long passes on the timer's clock: while the clock runs, the ticks that fall in it
    // come.
    void run(int ms)
    {
        m_clock.advance(std::chrono::milliseconds(ms));
        F_Admin->Timer_round->deliverDue();
    }

    Observation observe() const
    {
        Observation o = observeWindows();
        o["F_Admin.gong.sounded"] = std::to_string(m_warnings);
        return o;
    }

private:
    // Outlives the windows, whose round timer reads it.
    ManualClock m_clock;
    ConsoleFixture m_fixture;
    int m_warnings = 0;
};

// Fails the session with every observable on which the windows and the model differ.
void expectSame(const BoardModel &model, const Windows &windows)
{
    const Observation want = model.observe();
    const Observation got = windows.observe();
    std::ostringstream diff;
    for (const auto &[key, value] : want) {
        const auto it = got.find(key);
        if (it == got.end())
            diff << "\n  " << key << ": not observed on the windows";
        else if (it->second != value)
            diff << "\n  " << key << ": model \"" << value << "\", windows \"" << it->second << '"';
    }
    for (const auto &[key, value] : got)
        if (!want.count(key)) diff << "\n  " << key << ": not in the model";
    if (!diff.str().empty()) RC_FAIL("The windows differ from the model:" + diff.str());
}

using Command = rc::state::Command<BoardModel, Windows>;

// Runs one action on the windows and on a copy of the model, then compares.
template <typename Self> struct Action : Command
{
    void apply(BoardModel &m) const override { static_cast<const Self *>(this)->onModel(m); }
    void run(const BoardModel &s0, Windows &w) const override
    {
        BoardModel m = s0;
        static_cast<const Self *>(this)->onModel(m);
        static_cast<const Self *>(this)->onWindows(w);
        Windows::settle();
        expectSame(m, w);
    }
};

struct Click : Action<Click>
{
    Control control;
    explicit Click(Control c) : control(c) {}
    void onModel(BoardModel &m) const { m.click(control); }
    void onWindows(Windows &w) const { w.click(control); }
    void show(std::ostream &os) const override { os << "click " << ::Model::nameOf(control); }
};

struct Type : Action<Type>
{
    Edit edit;
    QString text;
    Type(Edit e, QString t) : edit(e), text(std::move(t)) {}
    void onModel(BoardModel &m) const { m.type(edit, text); }
    void onWindows(Windows &w) const { w.type(edit, text); }
    void show(std::ostream &os) const override
    {
        os << "type \"" << text.toStdString() << "\" into " << ::Model::nameOf(edit);
    }
};

struct Spin : Action<Spin>
{
    int steps;
    explicit Spin(int s) : steps(s) {}
    void onModel(BoardModel &m) const { m.spin(steps); }
    void onWindows(Windows &w) const { w.spin(steps); }
    void show(std::ostream &os) const override
    {
        os << "spinner " << std::showpos << steps << std::noshowpos;
    }
};

struct NumberKeys : Action<NumberKeys>
{
    int steps;
    explicit NumberKeys(int s) : steps(s) {}
    void onModel(BoardModel &m) const { m.spin(steps); }
    void onWindows(Windows &w) const { w.arrowKeys(F_Admin->E_Number, steps); }
    void show(std::ostream &os) const override
    {
        os << "arrow keys in E_Number " << std::showpos << steps << std::noshowpos;
    }
};

struct ProceedKeys : Action<ProceedKeys>
{
    int steps;
    explicit ProceedKeys(int s) : steps(s) {}
    // The list runs downwards: the down arrow moves to the next item.
    void onModel(BoardModel &m) const { m.stepProceedRound(steps); }
    void onWindows(Windows &w) const { w.arrowKeys(F_Admin->CB_Proceed_round, -steps); }
    void show(std::ostream &os) const override
    {
        os << "arrow keys in CB_Proceed_round " << std::showpos << steps << std::noshowpos;
    }
};

struct CloseBoard : Action<CloseBoard>
{
    void onModel(BoardModel &m) const { m.closeBoard(); }
    void onWindows(Windows &w) const { w.closeBoard(); }
    void show(std::ostream &os) const override { os << "close the board's window"; }
};

// The keys that correct the clock, take back, do again and stop, as what they call.
struct Key : Action<Key>
{
    enum Which
    {
        CtrlUp,
        CtrlDown,
        CtrlShiftUp,
        CtrlShiftDown,
        F8,
        ShiftF8,
        F7
    };
    Which which;
    explicit Key(Which w) : which(w) {}
    // The seconds a correcting key adds; 0 for the others.
    int seconds() const { return std::array{1, -1, 10, -10, 0, 0, 0}[size_t(which)]; }
    void onModel(BoardModel &m) const
    {
        if (which == F8) return m.undo();
        if (which == ShiftF8) return m.redo();
        if (which == F7) return m.stopKey();
        m.correct(seconds());
    }
    void onWindows(Windows &w) const
    {
        if (which == F8) return w.undo();
        if (which == ShiftF8) return w.redo();
        if (which == F7) return w.stopKey();
        w.correct(seconds());
    }
    void show(std::ostream &os) const override
    {
        static const char *const names[] = {
            "Ctrl+Up", "Ctrl+Down", "Ctrl+Shift+Up", "Ctrl+Shift+Down", "F8", "Shift+F8", "F7"};
        os << names[which];
    }
};

struct Wheel : Action<Wheel>
{
    int notches;
    explicit Wheel(int n) : notches(n) {}
    void onModel(BoardModel &m) const { m.correct(notches); }
    void onWindows(Windows &w) const { w.wheel(notches); }
    void show(std::ostream &os) const override
    {
        os << "mouse wheel over the clock " << std::showpos << notches << std::noshowpos;
    }
};

// Time passes on the timer's clock; a running clock ticks where its seconds end.
struct Run : Action<Run>
{
    int ms;
    explicit Run(int n) : ms(n) {}
    void onModel(BoardModel &m) const { m.run(ms); }
    void onWindows(Windows &w) const { w.run(ms); }
    void show(std::ostream &os) const override { os << ms << " ms pass"; }
};

// Up to n ticks while the clock runs, compared after each one.
struct Ticks : Command
{
    int count;
    explicit Ticks(int n) : count(n) {}
    void checkPreconditions(const BoardModel &m) const override { RC_PRE(m.timerRunning()); }
    void apply(BoardModel &m) const override
    {
        for (int i = 0; i < count && m.timerRunning(); ++i)
            m.tick();
    }
    void run(const BoardModel &s0, Windows &w) const override
    {
        BoardModel m = s0;
        for (int i = 0; i < count && m.timerRunning(); ++i) {
            m.tick();
            w.tick();
            expectSame(m, w);
        }
    }
    void show(std::ostream &os) const override { os << count << " ticks"; }
};

// Texts the operator types: the duration codes and their near misses, mnemonic
// markers, lower case, Cyrillic, and texts longer than any limit.
const std::vector<QString> &typicalTexts()
{
    static const std::vector<QString> texts = {
        QStringLiteral("2"),
        QStringLiteral("1,5"),
        QStringLiteral("3"),
        QStringLiteral("1"),
        QStringLiteral("0"),
        QStringLiteral("1.5"),
        QStringLiteral(" 2"),
        QStringLiteral("2 "),
        QString(),
        QStringLiteral("03"),
        QStringLiteral("5"),
        QStringLiteral("&"),
        QStringLiteral("Кубок & первенство"),
        QStringLiteral("&&A"),
        QStringLiteral("heian shodan"),
        QStringLiteral("иванов-петров ёж"),
        QStringLiteral("straße"),
        QStringLiteral("ОТКРЫТЫЙ ЧЕМПИОНАТ И ПЕРВЕНСТВО РЕСПУБЛИКИ ПО КАРАТЭ 2026"),
    };
    return texts;
}

rc::Gen<QString> genText()
{
    static const QString alphabet = QStringLiteral("aZ09 ,.&-ёЁжЖяß");
    return rc::gen::weightedOneOf<QString>({
        {3, rc::gen::elementOf(typicalTexts())},
        {2, rc::gen::map(rc::gen::container<std::vector<int>>(
                             rc::gen::inRange<int>(0, int(alphabet.size()))),
                         [](const std::vector<int> &picks) {
                             QString s;
                             for (int i : picks)
                                 s += alphabet[i];
                             return s;
                         })},
    });
}

rc::Gen<Control> genControl()
{
    std::vector<Control> all;
    for (int i = 0; i < Model::kControlCount; ++i)
        all.push_back(Control(i));
    // The clock's buttons and the bout start come up more often than a single score box.
    return rc::gen::weightedOneOf<Control>({
        {4, rc::gen::elementOf(all)},
        {2, rc::gen::element(Control::SB_Begin, Control::SB_Pause, Control::SB_Stop,
                             Control::SB_Begin_Poedinok)},
        {1,
         rc::gen::element(Control::ChBox_Round_2, Control::ChBox_Round_3, Control::ChBox_Round_4)},
    });
}

template <typename Cmd, typename Arg> rc::Gen<std::shared_ptr<const Command>> make(rc::Gen<Arg> arg)
{
    return rc::gen::map(std::move(arg), [](Arg a) -> std::shared_ptr<const Command> {
        return std::make_shared<const Cmd>(std::move(a));
    });
}

rc::Gen<std::shared_ptr<const Command>> genAction(const BoardModel &m)
{
    using Ptr = std::shared_ptr<const Command>;
    const auto steps = rc::gen::weightedOneOf<int>(
        {{4, rc::gen::element(1, -1)}, {1, rc::gen::inRange(-520, 521)}});
    const auto type = rc::gen::map(rc::gen::pair(rc::gen::inRange(0, Model::kEditCount), genText()),
                                   [](const std::pair<int, QString> &p) -> Ptr {
                                       return std::make_shared<const Type>(Edit(p.first), p.second);
                                   });
    // Taking back comes often enough to walk back over several operations and forward again.
    const auto key = make<Key>(rc::gen::weightedElement<Key::Which>({{1, Key::CtrlUp},
                                                                     {1, Key::CtrlDown},
                                                                     {1, Key::CtrlShiftUp},
                                                                     {1, Key::CtrlShiftDown},
                                                                     {4, Key::F8},
                                                                     {2, Key::ShiftF8},
                                                                     {3, Key::F7}}));
    // Mostly a few seconds; now and then a whole round.
    const auto ticks =
        rc::gen::weightedOneOf<int>({{5, rc::gen::inRange(1, 15)}, {2, rc::gen::inRange(15, 200)}});
    return rc::gen::weightedOneOf<Ptr>({
        {9, make<Click>(genControl())},
        {4, type},
        {1, make<Spin>(steps)},
        {1, make<NumberKeys>(rc::gen::inRange(-3, 4))},
        {1, make<ProceedKeys>(rc::gen::inRange(-3, 4))},
        {1, rc::gen::just<Ptr>(std::make_shared<const CloseBoard>())},
        {4, key},
        {1, make<Wheel>(rc::gen::element(1, -1, 3, -2))},
        // Ticks come only while the clock runs.
        {m.timerRunning() ? 6u : 0u, make<Ticks>(ticks)},
        // While the clock stands, time passes between two presses of F7.
        {m.timerRunning() ? 4u : 1u, make<Run>(rc::gen::element(100, 400, 600, 999, 1000, 2500))},
    });
}

} // namespace

class TestSessions : public QObject
{
    Q_OBJECT
public:
    static void initMain();

private slots:
    void initTestCase();
    void sessionsMatchTheModel();
};

void TestSessions::initTestCase()
{
    quietOffscreenNotes();
    // The clock text follows the region's time separator; fix one for the model.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestSessions::sessionsMatchTheModel()
{
    const bool ok = rc::check("operator sessions match the model", [] {
        Windows windows;
        const BoardModel initial(windows.samples());
        expectSame(initial, windows);
        rc::state::check(initial, windows, &genAction);
    });
    QVERIFY(ok);
}

void TestSessions::initMain()
{
    // The caller's RC_PARAMS come last, so that theirs win.
    const QByteArray given = qgetenv("RC_PARAMS");
    qputenv("RC_PARAMS", QByteArray(kDefaultParams) + ' ' + given);
    // Thousands of sessions run far past Qt Test's five minutes for one test function.
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "86400000");
}

SCOREBOARD_TEST_MAIN(TestSessions)
#include "tst_sessions.moc"
