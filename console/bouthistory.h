#pragma once

#include "tcolor.h"

#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

// What the operator can take back and do again: the bout's operations (the bout start,
// Stop, a round's end, a score or penalty box, an extra-time switch, a clock correction),
// each kept as the values, before and after it, of every property it changed on either
// window. Taking one back puts those values back as they were and runs no handler; the
// board is neither shown nor hidden, and the clock is neither started nor stopped.
class BoutHistory
{
public:
    using Value = std::variant<QString, TColor, bool>;
    // A property the operations write: how to read it and how to put a value back, and
    // the box whose check state it is, if it is one.
    struct Property
    {
        std::function<Value()> get;
        std::function<void(const Value &)> set;
        const QObject *checkOf = nullptr;
    };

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

    private:
        BoutHistory &m_history;
        std::function<QString()> m_name;
    };

    // The operations kept; older ones are dropped.
    static constexpr int kDepth = 100;

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // Takes the last operation back, or does the last one taken back again; returns its name.
    QString undo();
    QString redo();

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
    };

    std::vector<Value> snapshot() const;
    void close(const std::function<QString()> &name);
    // Puts one side of an operation's changes back; returns its name.
    QString apply(const Entry &entry, Value Change::*side);

    std::vector<Property> m_properties;
    std::deque<Entry> m_undo;
    std::vector<Entry> m_redo;
    int m_open = 0;
    std::vector<Value> m_before;
};
