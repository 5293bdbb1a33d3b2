// The found-files list from real folders: its order in the user's locale, a pattern
// change after another program changed the folder, and the capacity cut.
#include "engine/folder_listing.h"
#include "found_files.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window.h"
#include "temp_folder.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace tavrel::main_window;
using tavrel::platform::FileName;
using tavrel::platform::Volume;

namespace {

std::unique_ptr<MainWindow> windowOn(const TempFolder& folder)
{
    return std::make_unique<MainWindow>(MainWindowOptions{folder.path(), {Volume{"/", {}}}});
}

} // namespace

class TestFoundFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Both ways a list is made from one read are checked: the first pattern sorts only
    // what it found, the next ones filter the whole listing sorted once.
    void sortsAsTheLocaleReads_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("accents among their letters")
            << u"pt_BR"_s
            << QStringList{u"abacate.txt"_s, u"eden.txt"_s, u"Éden.txt"_s, u"élan.txt"_s,
                           u"zebra.txt"_s};
        QTest::newRow("case after letters, lower case first")
            << u"pt_BR"_s
            << QStringList{u"bola.txt"_s, u"Bola.txt"_s, u"BOLA.txt"_s, u"bolo.txt"_s,
                           u"Bolo.txt"_s};
        QTest::newRow("long names that differ late")
            << u"pt_BR"_s
            << QStringList{u"relatorio_mensal_1.txt"_s, u"Relatorio_mensal_1.txt"_s,
                           u"relatorio_mensal_2.txt"_s};
        QTest::newRow("an accent outweighs case")
            << u"pt_BR"_s
            << QStringList{u"maca.txt"_s, u"Maca.txt"_s, u"maçã.txt"_s, u"Maçã.txt"_s};
        QTest::newRow("cedilla among the c")
            << u"pt_BR"_s
            << QStringList{u"cabo.txt"_s, u"caça.txt"_s, u"Cacau.txt"_s, u"cada.txt"_s};
        QTest::newRow("punctuation, digits, then letters")
            << u"pt_BR"_s
            << QStringList{u"_rascunho.txt"_s, u"10.txt"_s, u"9.txt"_s, u"a b.txt"_s, u"ab.txt"_s};
        // The same text composed and decomposed: equal to the collation, so the bytes
        // decide ("e" before the two bytes of "é").
        QTest::newRow("one text in two spellings")
            << u"pt_BR"_s << QStringList{u"cafe\u0301.txt"_s, u"caf\u00e9.txt"_s};
        // A leading byte-order mark is part of the name (and of its text) but weighs
        // nothing to the collation: its name comes right after the one without it.
        QTest::newRow("a name that starts with a byte-order mark")
            << u"pt_BR"_s << QStringList{u"abc.txt"_s, u"\ufeffabc.txt"_s, u"abd.txt"_s};
        // Czech sorts "ch" as one letter after "h": no order of single letters can do that.
        QTest::newRow("a locale that joins letters")
            << u"cs_CZ"_s
            << QStringList{u"cihla.txt"_s, u"hrad.txt"_s, u"Chata.txt"_s, u"chyba.txt"_s};
    }
    void sortsAsTheLocaleReads()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expected);
        QLocale::setDefault(QLocale(locale));
        TempFolder folder;
        // Created in reverse, so that the read order is not the expected one.
        for (qsizetype i = expected.size() - 1; i >= 0; --i)
            QVERIFY(folder.addFile(expected[i].toUtf8()));
        const auto window = windowOn(folder);
        const auto& c = window->controls();
        QAbstractItemModelTester tester(c.file1,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        c.text1->setText(u"*"_s);
        QCOMPARE(listed(c.list1), expected);
        c.text1->setText(u"*.*"_s);
        QCOMPARE(listed(c.list1), expected);
    }

    // Without a key pressed: the list and the counter follow another program's changes.
    void listFollowsOtherPrograms()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a.txt") && folder.addFile("b.txt"));
        const auto window = windowOn(folder);
        const auto& c = window->controls();
        c.text1->setText(u"*.txt"_s);
        QCOMPARE(listed(c.list1), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        QVERIFY(folder.addFile("c.txt"));
        QCOMPARE(
            std::rename(folder.pathOf("a.txt").constData(), folder.pathOf("d.txt").constData()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(listed(c.list1),
                                  (QStringList{u"b.txt"_s, u"c.txt"_s, u"d.txt"_s}), 1000);
        QCOMPARE(c.label2->text(), u"3"_s);
        QCOMPARE(::unlink(folder.pathOf("b.txt").constData()), 0);
        QTRY_COMPARE_WITH_TIMEOUT(c.label2->text(), u"2"_s, 1000);
        QCOMPARE(listed(c.list1), (QStringList{u"c.txt"_s, u"d.txt"_s}));
    }

    void patternChangeSeesOtherProgramsChanges_data()
    {
        QTest::addColumn<QByteArray>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("file added")
            << QByteArray("add") << QStringList{u"a.txt"_s, u"b.txt"_s, u"c.txt"_s};
        QTest::newRow("file removed") << QByteArray("remove") << QStringList{u"a.txt"_s};
        QTest::newRow("file renamed")
            << QByteArray("rename") << QStringList{u"a.txt"_s, u"d.txt"_s};
        QTest::newRow("file replaced by a folder")
            << QByteArray("folder") << QStringList{u"a.txt"_s};
    }
    void patternChangeSeesOtherProgramsChanges()
    {
        QFETCH(QByteArray, change);
        QFETCH(QStringList, expected);
        TempFolder folder;
        QVERIFY(folder.addFile("a.txt") && folder.addFile("b.txt"));
        const auto window = windowOn(folder);
        const auto& c = window->controls();
        c.text1->setText(u"*.txt"_s);
        QAbstractItemModelTester tester(c.file1,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        c.text1->setText(u"*.tx?"_s); // the listing is kept and filtered from here on
        QCOMPARE(listed(c.list1), (QStringList{u"a.txt"_s, u"b.txt"_s}));
        // Another program changes the folder, in the same instant: no time passes
        // before the next pattern, so the folder's times alone may not show it.
        const QByteArray b = folder.pathOf("b.txt");
        if (change == "add")
            QVERIFY(folder.addFile("c.txt"));
        else if (change == "remove")
            QCOMPARE(::unlink(b.constData()), 0);
        else if (change == "rename")
            QCOMPARE(std::rename(b.constData(), folder.pathOf("d.txt").constData()), 0);
        else
            QVERIFY(::unlink(b.constData()) == 0 && folder.addFolder("b.txt"));
        // The key is answered from the kept listing at once; the folder's new reading
        // follows within a second.
        c.text1->setText(u"*.txt"_s);
        QTRY_COMPARE_WITH_TIMEOUT(listed(c.list1), expected, 1000);
        QCOMPARE(c.label2->text(), QString::number(expected.size()));
    }

    // A temporary copy left by a program killed while copying is the program's own: no
    // pattern lists it, so no batch renames it.
    void ownTemporariesAreNeverListed()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a.txt") && folder.addFile(".tavrel-copy-4242-7") &&
                folder.addFile(".tavrel-copy-notes"));
        const auto window = windowOn(folder);
        const auto& c = window->controls();
        c.text1->setText(u"*"_s);
        QCOMPARE(listed(c.list1), (QStringList{u".tavrel-copy-notes"_s, u"a.txt"_s}));
    }

    // 40,000 files, more than the list holds, created out of order: the list shows the
    // first 32,767 in order, from the first read and from the kept listing alike; a
    // narrower pattern still finds the files beyond the cut.
    void capacityCutKeepsTheFirstInOrder()
    {
        constexpr int kFiles = 40000;
        TempFolder folder;
        const auto nameOf = [](int i) {
            return QString::asprintf("%s%05d.txt", i % 2 ? "N" : "n", i);
        };
        for (int j = 0; j < kFiles; ++j)
            QVERIFY(folder.addFile(nameOf((j * 7919) % kFiles).toUtf8()));
        QStringList first;
        for (int i = 0; i < kListCapacity; ++i)
            first << nameOf(i);
        const auto window = windowOn(folder);
        const auto& c = window->controls();
        for (const QString& pattern : {u"*.txt"_s, u"*.TXT"_s}) {
            // The list is fed in one step, not one row at a time.
            QSignalSpy resets(c.list1->model(), &QAbstractItemModel::modelReset);
            QSignalSpy inserts(c.list1->model(), &QAbstractItemModel::rowsInserted);
            c.text1->setText(pattern);
            QCOMPARE(resets.count(), 1);
            QCOMPARE(inserts.count(), 0);
            QCOMPARE(listed(c.list1), first);
            QCOMPARE(c.label2->text(), u"32767"_s);
        }
        c.text1->setText(u"n3*"_s);
        QCOMPARE(c.list1->count(), 10000);
        QCOMPARE(c.file1->at(0).text, nameOf(30000));
        QCOMPARE(c.file1->at(9999).text, nameOf(39999));
        QVERIFY(c.label2->toolTip().isEmpty());

        // The files left out are named, and the cut follows the order the numbers follow:
        // reversed, the last names come first.
        c.text1->setText(u"*"_s);
        const QString note = QString::fromUtf8("7.233 arquivos que combinam com o padrão ficaram "
                                               "de fora da lista: ela guarda no máximo 32.767.");
        QCOMPARE(c.label2->toolTip(), note);
        QCOMPARE(c.list1->toolTip(), note);
        QVERIFY(c.file1->setOrder({tavrel::engine::FileOrder::Alphabetical, true}));
        QCOMPARE(c.list1->count(), kListCapacity);
        QCOMPARE(c.file1->at(0).text, nameOf(kFiles - 1));
        QCOMPARE(c.file1->at(kListCapacity - 1).text, nameOf(kFiles - kListCapacity));
        QCOMPARE(c.label2->toolTip(), note);
    }

    // After its first list the window puts the whole listing in order beside its
    // thread: the order comes back by itself, and a pattern typed before it is back
    // waits for it. Both list as the listing's own sort does, names of printable ASCII
    // and others mixed.
    void ordersTheListingBesideTheWindow()
    {
        TempFolder folder;
        for (int i = 0; i < 500; ++i) {
            const QByteArray number = QByteArray::number(i);
            QVERIFY(folder.addFile((i % 3   ? "foto_"
                                    : i % 2 ? "\xc3\x89"
                                              "den_"
                                            : "Foto_") +
                                   number + (i % 5 ? ".txt" : ".jpg")));
        }
        const auto listing = tavrel::engine::FolderListing::read(folder.path());
        QStringList expected;
        for (const quint32 position : listing->matching(tavrel::engine::FilePattern(u"*.txt"_s)))
            expected << listing->fileName(position).text;
        QCOMPARE(expected.size(), 400);

        const auto typedAtOnce =
            std::make_unique<MainWindow>(MainWindowOptions{folder.path(), {Volume{"/", {}}}, true});
        typedAtOnce->controls().text1->setText(u"*.txt"_s);
        QVERIFY(typedAtOnce->controls().file1->listing()->isOrdered());
        QCOMPARE(listed(typedAtOnce->controls().list1), expected);

        const auto typedLater =
            std::make_unique<MainWindow>(MainWindowOptions{folder.path(), {Volume{"/", {}}}, true});
        const auto& c = typedLater->controls();
        QTRY_VERIFY(c.file1->listing()->isOrdered());
        c.text1->setText(u"*.txt"_s);
        QCOMPARE(listed(c.list1), expected);
    }
};

QTEST_MAIN(TestFoundFiles)
#include "tst_found_files.moc"
