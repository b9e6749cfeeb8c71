/*
 * Records an operation as the difference between two snapshots of the properties, taken when the
 * outermost Operation opens and when it closes. Entries that changed something go onto the undo
 * stack; undo and redo move an entry between the two stacks and write one side of it through the
 * setters. Changes name properties by index, so the order of m_properties must stay fixed.
 */
#include "bouthistory.h"

BoutHistory::BoutHistory(std::vector<Property> properties) : m_properties(std::move(properties)) {}

BoutHistory::Operation::Operation(BoutHistory &history, std::function<QString()> name,
                                  const QObject *toggled)
    : m_history(history), m_name(std::move(name))
{
    if (m_history.m_open++ > 0) return;
    std::vector<Value> &before = m_history.m_before;
    before = m_history.snapshot();
    if (!toggled) return;
    for (size_t i = 0; i < before.size(); ++i) {
        // The box has already flipped, so its earlier state is the inverse; a property with
        // checkOf must therefore read as a bool.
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

void BoutHistory::close(const std::function<QString()> &name)
{
    const std::vector<Value> after = snapshot();
    Entry entry;
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] != m_before[i]) entry.changes.push_back({i, m_before[i], after[i]});
    }
    m_before.clear();
    if (entry.changes.empty()) return;
    entry.name = name();
    m_undo.push_back(std::move(entry));
    if (m_undo.size() > size_t(kDepth)) m_undo.pop_front();
    // A new operation starts from the present values, so entries undone earlier no longer follow
    // on from them.
    m_redo.clear();
}

QString BoutHistory::undo()
{
    if (m_undo.empty()) return {};
    m_redo.push_back(std::move(m_undo.back()));
    m_undo.pop_back();
    return apply(m_redo.back(), &Change::before);
}

QString BoutHistory::redo()
{
    if (m_redo.empty()) return {};
    m_undo.push_back(std::move(m_redo.back()));
    m_redo.pop_back();
    return apply(m_undo.back(), &Change::after);
}

QString BoutHistory::apply(const Entry &entry, Value Change::*side)
{
    for (const Change &c : entry.changes)
        m_properties[c.property].set(c.*side);
    return entry.name;
}
