#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// What the operator can take back and do again: the bout's operations (the bout start,
// Stop, a round's end, a score or penalty box, an extra-time switch, a clock correction),
// each kept as the values, before and after it, of every property it changed on either
// window. Taking one back puts those values back as they were and runs no handler; the
// board is neither shown nor hidden, and the clock is neither started nor stopped.
//
// Time that ran is never put back. An operation that changed none of the clock's values
// (the properties marked `clock`), such as a score box, is taken back and done again
// whatever ran since. One that changed them is refused once they have changed since. A
// clock correction is the exception: it is taken back and done again as its difference
// from what the clock shows then.
class BoutHistory
{
public:
    // Texts, colours and other integers, states.
    using Value = std::variant<QString, qint64, bool>;
    // A property the operations write: how to read it and how to put a value back, the box
    // whose check state it is, if it is one, and whether it is one of the clock's values.
    struct Property
    {
        std::function<Value()> get;
        std::function<void(const Value &)> set;
        const QObject *checkOf = nullptr;
        bool clock = false;
    };
    // Applies an operation's difference taken back (-1) or done again (+1) to what stands
    // now, and names the change as it applied; nothing when it cannot apply, which leaves
    // everything as it was.
    using Difference = std::function<std::optional<QString>(int sign)>;

    explicit BoutHistory(std::vector<Property> properties);
    BoutHistory(const BoutHistory &) = delete;
    BoutHistory &operator=(const BoutHistory &) = delete;

    // One operation, open while it runs; what it changed is kept when the outermost one
    // closes, under the name it gives then. An operation run inside another (a box's
    // handler run by the bout start) is part of that one. An operation that changed
    // nothing is not kept and leaves what could be done again.
    //
    // A box's click operation runs once the box's state has changed: `toggled` names that
    // box, whose state before the operation was the other one.
    class Operation
    {
    public:
        Operation(BoutHistory &history, std::function<QString()> name,
                  const QObject *toggled = nullptr);
        ~Operation();
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;

        // Taken back and done again by this difference instead of by its values.
        void byDifference(Difference difference) { m_history.m_difference = std::move(difference); }

    private:
        BoutHistory &m_history;
        std::function<QString()> m_name;
    };

    // The operations kept; older ones are dropped.
    static constexpr int kDepth = 100;

    enum class Outcome
    {
        Done,
        Nothing,    // nothing to take back or do again
        ClockMoved, // the clock's values changed since: refused, the history as it was
    };
    struct Result
    {
        Outcome outcome;
        QString name; // of the operation, unless there was none
    };

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The box whose click the operation that undo (or redo) would take next was, if it was one.
    const QObject *nextToggled(bool undo) const;
    // Takes the last operation back, or does the last one taken back again.
    Result undo();
    Result redo();

private:
    struct Change
    {
        size_t property;
        Value before, after;
    };
    struct Entry
    {
        QString name;
        std::vector<Change> changes;
        // The clock's values before and after the operation.
        std::vector<Value> clockBefore, clockAfter;
        Difference difference;
        const QObject *toggled = nullptr;
    };

    std::vector<Value> snapshot() const;
    std::vector<Value> clockOf(const std::vector<Value> &values) const;
    void close(const std::function<QString()> &name);
    // Moves the last entry of `from` to `to` once one side of it is put back.
    Result move(std::vector<Entry> &from, std::vector<Entry> &to, bool undo);

    std::vector<Property> m_properties;
    // Oldest first; only the newest kDepth are kept.
    std::vector<Entry> m_undo;
    std::vector<Entry> m_redo;
    int m_open = 0;
    std::vector<Value> m_before;
    const QObject *m_toggled = nullptr;
    Difference m_difference;
};
