#include "engine/name_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace tavrel::engine {
namespace {

quint32 hashOf(const QByteArray& name)
{
    return static_cast<quint32>(std::hash<std::string_view>{}(
        std::string_view(name.constData(), static_cast<size_t>(name.size()))));
}

// Compared where the hashes agree, inline: most look-ups compare one short name.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

// Probes stay short while at most three slots in four are used, removed ones included.
bool crowded(qsizetype used, size_t slots)
{
    return size_t(used) * 4 > slots * 3;
}

} // namespace

NameIndex::Key::Key(const QByteArray& name) : m_name(&name), m_hash(hashOf(name)) {}

NameIndex::Key::Key(QByteArray&& held)
    : m_held(std::move(held)), m_name(&m_held), m_hash(hashOf(m_held))
{
}

void NameIndex::reserve(qsizetype count)
{
    if (m_slots.empty() || crowded(count + m_removed, m_slots.size()))
        rebuild(count);
    m_names.reserve(size_t(count));
}

void NameIndex::makeRoom()
{
    if (m_slots.empty() || crowded(m_live + m_removed + 1, m_slots.size()))
        rebuild(m_live + 1);
}

void NameIndex::rebuild(qsizetype count)
{
    const size_t slots = std::bit_ceil(size_t(std::max(count, m_live)) * 2 + 16);
    const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
    m_removed = 0;
    const size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.place < 0)
            continue;
        size_t at = slot.hash & mask;
        while (m_slots[at].place != kEmpty)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

qsizetype NameIndex::slotOf(const Key& key) const
{
    if (m_slots.empty())
        return -1;
    const size_t mask = m_slots.size() - 1;
    for (size_t at = key.hash() & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.place == kEmpty)
            return -1;
        if (slot.place >= 0 && slot.hash == key.hash() &&
            sameBytes(m_names[size_t(slot.place)], key.name()))
            return qsizetype(at);
    }
}

size_t NameIndex::freeSlotFor(const Key& key) const
{
    const size_t mask = m_slots.size() - 1;
    size_t at = key.hash() & mask;
    while (m_slots[at].place >= 0)
        at = (at + 1) & mask;
    return at;
}

void NameIndex::fill(size_t slot, const Key& key, qint32 place)
{
    if (m_slots[slot].place == kRemoved)
        --m_removed;
    m_slots[slot] = {key.hash(), place};
    if (m_names.size() <= size_t(place))
        m_names.resize(size_t(place) + 1);
    m_names[size_t(place)] = key.name();
    ++m_live;
}

void NameIndex::vacate(size_t slot)
{
    // Marked, not emptied: the names after it on the same probe must still be found. The
    // name stays with its place until the place is held under another.
    m_slots[slot] = {0, kRemoved};
    --m_live;
    ++m_removed;
}

qint32 NameIndex::find(const Key& key) const
{
    const qsizetype at = slotOf(key);
    return at < 0 ? kAbsent : m_slots[size_t(at)].place;
}

void NameIndex::assign(const Key& key, qint32 place)
{
    makeRoom();
    if (const qsizetype held = slotOf(key); held >= 0)
        vacate(size_t(held));
    fill(freeSlotFor(key), key, place);
}

bool NameIndex::remove(const Key& key)
{
    const qsizetype at = slotOf(key);
    if (at < 0)
        return false;
    m_names[size_t(m_slots[size_t(at)].place)] = QByteArray();
    vacate(size_t(at));
    return true;
}

bool NameIndex::rename(const Key& from, const Key& to)
{
    makeRoom();
    const qsizetype at = slotOf(from);
    if (at < 0 || slotOf(to) >= 0)
        return false;
    const qint32 place = m_slots[size_t(at)].place;
    vacate(size_t(at));
    fill(freeSlotFor(to), to, place);
    return true;
}

} // namespace tavrel::engine
