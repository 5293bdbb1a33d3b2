// The name index the simulated folder keeps its entries by, against a plain map: names
// renamed, added, replaced and removed in a long random run, so that the table grows,
// names move back into the slots removed ones leave, and the records of names no longer
// held are dropped, with names that share slots and names of every length.
#include "engine/name_index.h"

#include <QTest>
#include <map>
#include <random>

using tavrel::engine::NameIndex;

class TestNameIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithAPlainMap()
    {
        std::mt19937 random(20240633);
        // Few enough names that renames keep meeting names held, many enough that the
        // table grows several times.
        const auto anyName = [&] {
            const int number = int(random() % 3000);
            // One name in ten is long, as long as a name gets, and its length its own.
            const QByteArray stem = number % 10 == 0 ? QByteArray(200 + number % 55, 'x') : "f";
            return stem + QByteArray::number(number) + (random() % 2 ? ".jpg" : "");
        };
        NameIndex index;
        std::map<QByteArray, qint32> model;
        qint32 nextPlace = 0;
        for (int step = 0; step < 60000; ++step) {
            const QByteArray from = anyName();
            const QByteArray to = anyName();
            const NameIndex::Key fromKey(from);
            const NameIndex::Key toKey(to);
            switch (random() % 4) {
            case 0: // a rename, refused unless the first name is held and the second free
            case 1: {
                const bool free = model.count(from) == 1 && model.count(to) == 0;
                QCOMPARE(index.rename(fromKey, toKey), free);
                if (free) {
                    model[to] = model[from];
                    model.erase(from);
                }
                break;
            }
            case 2: // a new entry, in place of one held under the name
                index.assign(fromKey, nextPlace);
                model[from] = nextPlace++;
                break;
            case 3:
                QCOMPARE(index.remove(fromKey), model.erase(from) == 1);
                break;
            }
            QCOMPARE(index.find(fromKey), model.count(from) ? model[from] : NameIndex::kAbsent);
            QCOMPARE(index.find(toKey), model.count(to) ? model[to] : NameIndex::kAbsent);
            QCOMPARE(index.size(), qsizetype(model.size()));
        }
        std::map<QByteArray, qint32> held;
        index.forEachPlace([&](qint32 place, QByteArrayView name) {
            QVERIFY(held.emplace(name.toByteArray(), place).second);
        });
        QCOMPARE(held, model);
    }

    // A key that holds its own bytes (a folded name) finds what a key that refers to
    // the same bytes put there.
    void heldAndReferredKeysAgree()
    {
        NameIndex index;
        const QByteArray name("mpq001.txt");
        index.assign(NameIndex::Key(name), 7);
        QCOMPARE(index.find(NameIndex::Key(QByteArray("MPQ001.TXT").toLower())), 7);
        QCOMPARE(index.find(NameIndex::Key(QByteArray("MPQ001.TXT"))), NameIndex::kAbsent);
    }
};

QTEST_GUILESS_MAIN(TestNameIndex)
#include "tst_name_index.moc"
