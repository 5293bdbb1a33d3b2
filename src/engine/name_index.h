// Names and the place each one is held at, in one open-addressed table of small slots:
// a look-up hashes the name once, walks a few neighbouring slots and compares bytes only
// where the stored hashes agree. Made for a folder's worth of names changed one rename
// at a time, where a general hash table spends more on moving its nodes, and on copying
// the names in and out, than on finding them.
#pragma once

#include <QByteArray>
#include <vector>

namespace tavrel::engine {

class NameIndex {
public:
    // A name with its hash, worked out once for the look-ups and changes that follow. It
    // refers to the name it is given, which must outlive it, or holds a name of its own.
    class Key {
    public:
        explicit Key(const QByteArray& name);
        explicit Key(QByteArray&& held);
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;

        const QByteArray& name() const { return *m_name; }
        quint32 hash() const { return m_hash; }

    private:
        QByteArray m_held;
        const QByteArray* m_name;
        quint32 m_hash;
    };

    static constexpr qint32 kAbsent = -1;

    // Room for this many names without growing.
    void reserve(qsizetype count);
    // The place held under the name; kAbsent when there is none.
    qint32 find(const Key& key) const;
    bool contains(const Key& key) const { return find(key) != kAbsent; }
    // Puts the place under the name, in place of the one held there before (which is
    // then no longer held under any name).
    void assign(const Key& key, qint32 place);
    // False when the name was not held.
    bool remove(const Key& key);
    // Moves the place held under one name to another that holds none; false, changing
    // nothing, when the first holds none or the second holds one.
    bool rename(const Key& from, const Key& to);
    qsizetype size() const { return m_live; }

    // Calls visit(place, name) for every name held, in no particular order.
    template <typename Visit> void forEachPlace(Visit visit) const
    {
        for (const Slot& slot : m_slots) {
            if (slot.place >= 0)
                visit(slot.place, m_names[size_t(slot.place)]);
        }
    }

private:
    static constexpr qint32 kEmpty = -1;
    static constexpr qint32 kRemoved = -2;

    struct Slot {
        quint32 hash = 0;
        qint32 place = kEmpty;
    };

    // The slot that holds the name, or -1.
    qsizetype slotOf(const Key& key) const;
    // The slot a name that is not held goes into: the first one a removed name left on
    // its probe, else the empty one that ends it.
    size_t freeSlotFor(const Key& key) const;
    void fill(size_t slot, const Key& key, qint32 place);
    void vacate(size_t slot);
    // Makes room for one more name, growing the table or dropping the marks that removed
    // names left.
    void makeRoom();
    void rebuild(qsizetype count);

    std::vector<Slot> m_slots;       // a power of two of them, or none
    std::vector<QByteArray> m_names; // the name each place is held under, by place
    qsizetype m_live = 0;
    qsizetype m_removed = 0; // slots marked removed: they end no probe, and count as used
};

} // namespace tavrel::engine
