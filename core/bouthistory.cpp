/*
 * Keeps operations as before and after values of the changed properties, with a guard for the
 * clock. The outermost Operation takes a snapshot on opening, and close() compares it with a
 * second one and files the differences. undo() and redo() share move(), which applies an entry
 * either through its own difference or by writing stored values, and shifts it to the other stack
 * only when it was not refused.
 */
#include "bouthistory.h"

#include <utility>

BoutHistory::BoutHistory(std::vector<Property> properties) : m_properties(std::move(properties)) {}

BoutHistory::Operation::Operation(BoutHistory &history, std::function<QString()> name,
                                  const QObject *toggled)
    : m_history(history), m_name(std::move(name))
{
    if (m_history.m_open++ > 0) return;
    // Shared with nested operations: whichever calls byDifference last before the outermost one
    // closes decides.
    m_history.m_difference = nullptr;
    m_history.m_toggled = toggled;
    std::vector<Value> &before = m_history.m_before;
    before = m_history.snapshot();
    if (!toggled) return;
    for (size_t i = 0; i < before.size(); ++i) {
        if (m_history.m_properties[i].checkOf == toggled) before[i] = !std::get<bool>(before[i]);
    }
}

// Also when the operation failed half-way: what it wrote stays, and can be taken back.
BoutHistory::Operation::~Operation()
{
    if (--m_history.m_open == 0) m_history.close(m_name);
}

std::vector<BoutHistory::Value> BoutHistory::snapshot() const
{
    std::vector<Value> values;
    values.reserve(m_properties.size());
    for (const Property &p : m_properties)
        values.push_back(p.get());
    return values;
}

std::vector<BoutHistory::Value> BoutHistory::clockOf(const std::vector<Value> &values) const
{
    std::vector<Value> clock;
    for (size_t i = 0; i < values.size(); ++i) {
        if (m_properties[i].clock) clock.push_back(values[i]);
    }
    return clock;
}

void BoutHistory::close(const std::function<QString()> &name)
{
    const std::vector<Value> after = snapshot();
    Entry entry;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != m_before[i]) entry.changes.push_back({i, m_before[i], after[i]});
    }
    entry.difference = std::move(m_difference);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_difference = nullptr;
    entry.toggled = std::exchange(m_toggled, nullptr);
    if (entry.changes.empty()) {
        m_before.clear();
        return;
    }
    // The whole set of clock values is kept, not just the changed ones, because move() compares it
    // as a whole; this must come before m_before is cleared.
    entry.clockBefore = clockOf(m_before);
    entry.clockAfter = clockOf(after);
    m_before.clear();
    entry.name = name();
    m_undo.push_back(std::move(entry));
    if (m_undo.size() > size_t(kDepth)) m_undo.erase(m_undo.begin());
    m_redo.clear();
}

BoutHistory::Result BoutHistory::undo()
{
    return move(m_undo, m_redo, true);
}

BoutHistory::Result BoutHistory::redo()
{
    return move(m_redo, m_undo, false);
}

const QObject *BoutHistory::nextToggled(bool undo) const
{
    const std::vector<Entry> &from = undo ? m_undo : m_redo;
    return from.empty() ? nullptr : from.back().toggled;
}

BoutHistory::Result BoutHistory::move(std::vector<Entry> &from, std::vector<Entry> &to, bool undo)
{
    if (from.empty()) return {Outcome::Nothing, {}};
    Entry &entry = from.back();
    QString name = entry.name;
    if (entry.difference) {
        // A refusal returns before the entry is moved, so the same call can be tried again later.
        // The name given here goes into the result only; the entry keeps its own.
        const std::optional<QString> applied = entry.difference(undo ? -1 : 1);
        if (!applied) return {Outcome::ClockMoved, entry.name};
        name = *applied;
    } else {
        // The clock as the operation left it (or found it, to do it again): anything else
        // is time that ran, which putting values back would undo. An operation that left
        // the clock alone puts back nothing of it.
        if (entry.clockBefore != entry.clockAfter &&
            clockOf(snapshot()) != (undo ? entry.clockAfter : entry.clockBefore))
            return {Outcome::ClockMoved, entry.name};
        for (const Change &c : entry.changes)
            m_properties[c.property].set(undo ? c.before : c.after);
    }
    // `entry` refers into `from`, so its contents are moved out before pop_back ends its life;
    // `name` is a copy and outlives both steps.
    to.push_back(std::move(entry));
    from.pop_back();
    return {Outcome::Done, name};
}
