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

// Walks stay short while at most three slots in four are used.
bool crowded(qsizetype used, size_t slots)
{
    return size_t(used) * 4 > slots * 3;
}

// The records of names no longer held are dropped once they outgrow twice those held,
// so that a long run of renames keeps the records within a few times their names.
bool wasteful(size_t bytes, size_t liveBytes)
{
    return bytes - liveBytes > 2 * liveBytes + (size_t{64} << 10);
}

template <typename T> T readAt(const char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

} // namespace

NameIndex::Key::Key(const QByteArray& name) : m_name(&name), m_hash(hashOf(name)) {}

NameIndex::Key::Key(QByteArray&& held)
    : m_held(std::move(held)), m_name(&m_held), m_hash(hashOf(m_held))
{
}

qint32 NameIndex::placeOf(const Slot& slot) const
{
    return readAt<qint32>(m_records.data() + slot.record);
}

void NameIndex::setPlace(const Slot& slot, qint32 place)
{
    std::memcpy(m_records.data() + slot.record, &place, sizeof place);
}

quint32 NameIndex::lengthOf(const Slot& slot) const
{
    return readAt<quint32>(m_records.data() + slot.record + sizeof(qint32));
}

void NameIndex::reserve(qsizetype count, qsizetype bytes)
{
    if (m_slots.empty() || crowded(count, m_slots.size()))
        rebuild(count);
    m_records.reserve(size_t(std::max(bytes, qsizetype(0))) + size_t(count) * kRecordHead);
}

void NameIndex::makeRoom()
{
    if (m_slots.empty() || crowded(m_live + 1, m_slots.size()) ||
        wasteful(m_records.size(), m_liveBytes))
        rebuild(m_live + 1);
}

void NameIndex::rebuild(qsizetype count)
{
    // Half full or less, a table that holds this many.
    const size_t wanted = size_t(std::max(count, m_live));
    const size_t slots = std::bit_ceil(wanted + wanted / 2 + 16);
    const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(slots));
    const std::vector<char> oldRecords = std::exchange(m_records, {});
    m_records.reserve(std::max(oldRecords.capacity(), m_liveBytes));
    const size_t mask = slots - 1;
    for (const Slot& slot : old) {
        if (slot.record == kEmpty)
            continue;
        size_t at = slot.hash & mask;
        while (m_slots[at].record != kEmpty)
            at = (at + 1) & mask;
        const char* record = oldRecords.data() + slot.record;
        const size_t size = kRecordHead + readAt<quint32>(record + sizeof(qint32));
        m_slots[at] = {slot.hash, quint32(m_records.size())};
        m_records.insert(m_records.end(), record, record + size);
    }
}

NameIndex::Found NameIndex::walk(const Key& key) const
{
    const size_t mask = m_slots.size() - 1;
    const QByteArray& name = key.name();
    for (size_t at = key.hash() & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.record == kEmpty)
            return {at, false};
        if (slot.hash == key.hash() && lengthOf(slot) == size_t(name.size()) &&
            std::memcmp(m_records.data() + slot.record + kRecordHead, name.constData(),
                        size_t(name.size())) == 0)
            return {at, true};
    }
}

void NameIndex::fill(size_t slot, const Key& key, qint32 place)
{
    const QByteArray& name = key.name();
    const quint32 length = quint32(name.size());
    m_slots[slot] = {key.hash(), quint32(m_records.size())};
    char head[kRecordHead];
    std::memcpy(head, &place, sizeof place);
    std::memcpy(head + sizeof place, &length, sizeof length);
    m_records.insert(m_records.end(), head, head + kRecordHead);
    m_records.insert(m_records.end(), name.constData(), name.constData() + name.size());
    m_liveBytes += kRecordHead + length;
    ++m_live;
}

void NameIndex::vacate(size_t slot)
{
    m_liveBytes -= kRecordHead + lengthOf(m_slots[slot]);
    --m_live;
    const size_t mask = m_slots.size() - 1;
    size_t gap = slot;
    for (size_t at = (gap + 1) & mask; m_slots[at].record != kEmpty; at = (at + 1) & mask) {
        // A name stays where it is when its walk, from its hash's slot, does not pass
        // the gap to get there.
        const size_t home = m_slots[at].hash & mask;
        const bool passesGap = ((at - home) & mask) >= ((at - gap) & mask);
        if (passesGap) {
            m_slots[gap] = m_slots[at];
            gap = at;
        }
    }
    m_slots[gap] = Slot{};
}

qint32 NameIndex::find(const Key& key) const
{
    if (m_slots.empty())
        return kAbsent;
    const Found found = walk(key);
    return found.held ? placeOf(m_slots[found.slot]) : kAbsent;
}

void NameIndex::assign(const Key& key, qint32 place)
{
    makeRoom();
    const Found found = walk(key);
    if (found.held)
        setPlace(m_slots[found.slot], place);
    else
        fill(found.slot, key, place);
}

bool NameIndex::remove(const Key& key)
{
    if (m_slots.empty())
        return false;
    const Found found = walk(key);
    if (!found.held)
        return false;
    vacate(found.slot);
    return true;
}

NameIndex::RenameLookup NameIndex::lookUpRename(const Key& from, const Key& to)
{
    makeRoom();
    // The second name's first slot is fetched while the first name's walk reads its
    // slots and record: the two walks' misses overlap instead of following each other.
    __builtin_prefetch(&m_slots[to.hash() & (m_slots.size() - 1)]);
    RenameLookup lookup;
    const Found source = walk(from);
    if (!source.held)
        return lookup;
    lookup.m_place = placeOf(m_slots[source.slot]);
    lookup.m_from = source.slot;
    lookup.m_targetHeld = walk(to).held;
    return lookup;
}

void NameIndex::finishRename(const RenameLookup& lookup, const Key& to)
{
    vacate(lookup.m_from);
    // The names moved back may have opened the second name's walk earlier; its slots
    // were just read.
    fill(walk(to).slot, to, lookup.m_place);
}

bool NameIndex::rename(const Key& from, const Key& to)
{
    const RenameLookup lookup = lookUpRename(from, to);
    if (lookup.place() == kAbsent || lookup.targetHeld())
        return false;
    finishRename(lookup, to);
    return true;
}

} // namespace tavrel::engine
