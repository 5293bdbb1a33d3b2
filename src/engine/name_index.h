// Names and the place each one is held at, in one open-addressed table of small slots
// beside one buffer of the names' bytes: a look-up hashes the name once, walks a few
// neighbouring slots and compares bytes only where the stored hashes agree, reading
// the slot and the name's bytes and nothing in between. Made for a folder's worth of
// names changed one rename at a time, where a general hash table spends more on moving
// its nodes, and on copying the names in and out, than on finding them.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

    // A rename looked up and not yet made: the place held under the first name (kAbsent
    // when none is) and whether the second name is held.
    class RenameLookup {
    public:
        qint32 place() const { return m_place; }
        bool targetHeld() const { return m_targetHeld; }

    private:
        friend class NameIndex;
        qint32 m_place = kAbsent;
        bool m_targetHeld = false;
        size_t m_from = 0; // the slot of the first name
    };

    // Room for this many names, and this many bytes of them, without growing.
    void reserve(qsizetype count, qsizetype bytes = 0);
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
    // The two look-ups of a rename, one walk of each name's slots; the rename is made by
    // finishRename, with the same second name, before anything else changes the index.
    RenameLookup lookUpRename(const Key& from, const Key& to);
    // Makes the rename looked up, which found the first name held and the second free.
    void finishRename(const RenameLookup& lookup, const Key& to);
    qsizetype size() const { return m_live; }

    // Calls visit(place, name) for every name held, in no particular order.
    template <typename Visit> void forEachPlace(Visit visit) const
    {
        for (const Slot& slot : m_slots) {
            if (slot.record != kEmpty)
                visit(placeOf(slot), bytesOf(slot));
        }
    }

private:
    static constexpr quint32 kEmpty = ~quint32{0};

    // A slot holds a name's hash and where its record starts in m_records: the place,
    // the length and the bytes of the name, one after another, so that a look-up reads
    // the slot and the record and nothing in between. Slots of 8 bytes keep the table
    // of a large folder within a core's cache; offsets of 32 bits hold far more names
    // than a folder has.
    struct Slot {
        quint32 hash = 0;
        quint32 record = kEmpty;
    };
    static constexpr size_t kRecordHead = sizeof(qint32) + sizeof(quint32);
    // Where a walk of a name's slots ended: the slot that holds it, or else the empty
    // slot that ends the walk, which the name goes into.
    struct Found {
        size_t slot;
        bool held;
    };

    qint32 placeOf(const Slot& slot) const;
    void setPlace(const Slot& slot, qint32 place);
    quint32 lengthOf(const Slot& slot) const;
    QByteArrayView bytesOf(const Slot& slot) const
    {
        return QByteArrayView(m_records.data() + slot.record + kRecordHead,
                              qsizetype(lengthOf(slot)));
    }
    Found walk(const Key& key) const;
    void fill(size_t slot, const Key& key, qint32 place);
    // Empties the slot and moves back the names after it on their walks, so that no
    // walk meets a gap before its name: a table that marked removed names instead
    // would fill up with the marks of a batch's renames.
    void vacate(size_t slot);
    // Makes room for one more name, growing the table, or dropping the records of the
    // names no longer held.
    void makeRoom();
    void rebuild(qsizetype count);

    std::vector<Slot> m_slots; // a power of two of them, or none
    // The records of the names, one after another; a name no longer held leaves its
    // record until the next rebuild.
    std::vector<char> m_records;
    size_t m_liveBytes = 0; // of the records of the names held
    qsizetype m_live = 0;
};

} // namespace tavrel::engine
