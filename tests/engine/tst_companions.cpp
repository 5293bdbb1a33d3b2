// Companion files sharing one number, on real folders: which files go together, the
// batch that numbers a group once (its names looked up first, so that a taken name moves
// the whole group), the capacity counted by groups, copies of every member, the date
// order of groups, and the undo that takes a group back whole.
#include "engine/batch_form.h"
#include "engine/batch_session.h"
#include "engine/companion_groups.h"
#include "engine/folder_facts.h"
#include "photo_files.h"
#include "temp_folder.h"
#include "texts/end_reports.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using Names = std::vector<QByteArray>;

namespace {

// A real folder with its companion keys: found files are found as the front ends find them.
struct CameraFolder {
    TempFolder folder;
    // Read by the first find() and then kept. A test that changes the folder after that must reset
    // it, or later searches still see the old names.
    std::shared_ptr<FolderListing> listing;
    // Optional because the keys can only be made from a listing; each find() builds them anew from
    // the current one.
    std::optional<CompanionKeys> keys;

    // Each file's content tells its first name, so a test can show which file ended up under a new
    // name. Stops at the first file that cannot be made.
    bool add(const QStringList& names) const
    {
        for (const QString& name : names) {
            if (!folder.addFile(name.toUtf8(), "content of " + name.toUtf8()))
                return false;
        }
        return true;
    }
    FoundFiles find(const QString& pattern, OrderChoice order = {},
                    std::span<const OrderFacts> facts = {}, bool companions = true)
    {
        // A listing read already (for its facts) is kept: the facts are by its positions.
        if (!listing)
            listing = FolderListing::read(folder.path());
        keys.emplace(*listing);
        // Without the keys findFiles() forms no groups, and each file found stands on its own.
        return findFiles(listing, FilePattern(pattern), order, facts,
                         companions ? &*keys : nullptr);
    }
    // The batch the form asks for on what it finds, run through the session (with its
    // undo journal).
    BatchReport run(BatchForm form)
    {
        // The form must be valid, since the optional request is read without a check. The form's
        // companions setting is not handed to find(), which groups by default, so this helper
        // suits forms with companions on.
        const BatchRequest request =
            *form.request(folder.path(), find(form.effectivePattern(), form.order));
        const BatchSession session;
        PreparedBatch batch = session.prepare(request);
        return session.run(batch);
    }
};

// The found files by group: each group's names joined by blanks.
QStringList groupsOf(const FoundFiles& found)
{
    QStringList groups;
    for (size_t g = 0; g < found.groupStarts.size(); ++g) {
        // A group ends where the next one starts, and the last ends with the positions. With
        // starts 0 and 2 and three positions, the groups are positions 0 to 1 and position 2.
        const size_t end = g + 1 < found.groupStarts.size() ? size_t(found.groupStarts[g + 1])
                                                            : found.positions.size();
        QStringList members;
        for (size_t i = size_t(found.groupStarts[g]); i < end; ++i)
            members << found.listing->fileName(found.positions[i]).text;
        groups << members.join(u' ');
    }
    return groups;
}

// Code, start and order stay at the form's defaults, which is why the names expected below begin
// with MPQ000.
BatchForm companionsForm(const QString& pattern, bool copy = false)
{
    BatchForm form;
    form.pattern = pattern;
    form.companions = true;
    form.copyMode = copy;
    return form;
}

} // namespace

// The tests climb from finding to undoing. The first ones look only at which files are grouped and
// in what order; the next ones run batches and compare the report, the preview and the folder; the
// last takes a batch back through the journal. In the tests that run batches, content decides
// whether the right file got a name, as names alone would not show two members swapped.
class TestCompanions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected groups are given in numbering order. Inside a group the first file that matched the
    // pattern leads, and the other members follow by name, whether the pattern matches them or
    // not.
    void groups_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("groups");
        const QStringList camera{u"IMG_0412.CR2"_s, u"IMG_0412.JPG"_s, u"IMG_0412.xmp"_s,
                                 u"IMG_0412.CR2.xmp"_s, u"IMG_0413.JPG"_s};
        // The pattern matches only the two JPEGs; the other three files come in because they share
        // the stem IMG_0412, either directly or through IMG_0412.CR2.
        QTest::newRow("RAW, JPEG and both sidecar styles, the JPEGs matched")
            << camera << u"*.JPG"_s
            << QStringList{u"IMG_0412.JPG IMG_0412.CR2 IMG_0412.CR2.xmp IMG_0412.xmp"_s,
                           u"IMG_0413.JPG"_s};
        // Four members match by themselves here, yet they make one group and none is listed twice.
        // The CR2 leads now, as the first match by name.
        QTest::newRow("every file matched")
            << camera << u"*.*"_s
            << QStringList{u"IMG_0412.CR2 IMG_0412.CR2.xmp IMG_0412.JPG IMG_0412.xmp"_s,
                           u"IMG_0413.JPG"_s};
        // Neither the pattern nor the sidecar's ending depends on the case of its letters.
        QTest::newRow("a sidecar in capitals")
            << QStringList{u"IMG_1.CR2"_s, u"IMG_1.CR2.XMP"_s} << u"*.cr2"_s
            << QStringList{u"IMG_1.CR2 IMG_1.CR2.XMP"_s};
        // IMG_2.CR2.xmp belongs to IMG_2.CR2, which is not in the folder. It must not attach
        // itself to IMG_2.JPG instead, so there are two groups.
        QTest::newRow("the sidecar of a name that is not there")
            << QStringList{u"IMG_2.CR2.xmp"_s, u"IMG_2.JPG"_s} << u"*"_s
            << QStringList{u"IMG_2.CR2.xmp"_s, u"IMG_2.JPG"_s};
        QTest::newRow("a video with two subtitles")
            << QStringList{u"clip.mp4"_s, u"clip.pt-BR.srt"_s, u"clip.en.vtt"_s} << u"*.mp4"_s
            << QStringList{u"clip.mp4 clip.en.vtt clip.pt-BR.srt"_s};
        // "final" is too long, "e" too short and "pt_BR" has an underscore, so none of these
        // subtitles joins clip.mp4 and four files give four groups.
        QTest::newRow("what is no language")
            << QStringList{u"clip.mp4"_s, u"clip.final.srt"_s, u"clip.e.srt"_s, u"clip.pt_BR.srt"_s}
            << u"*"_s
            << QStringList{u"clip.e.srt"_s, u"clip.final.srt"_s, u"clip.mp4"_s,
                           u"clip.pt_BR.srt"_s};
        // Subtitles are tied to a video and not to each other: with no video named clip, the two
        // stay apart although both begin with "clip".
        QTest::newRow("subtitles without their video")
            << QStringList{u"clip.en.srt"_s, u"clip.pt.srt"_s} << u"*.srt"_s
            << QStringList{u"clip.en.srt"_s, u"clip.pt.srt"_s};
        QTest::newRow("foto.final.jpg beside foto.jpg")
            << QStringList{u"foto.jpg"_s, u"foto.final.jpg"_s} << u"*.jpg"_s
            << QStringList{u"foto.final.jpg"_s, u"foto.jpg"_s};
        // The leading dot begins the name and not an extension, so ".perfil" has no stem that
        // ".perfil.jpg" could share.
        QTest::newRow("a name whose only dot comes first has no stem to share")
            << QStringList{u".perfil"_s, u".perfil.jpg"_s} << u"*"_s
            << QStringList{u".perfil"_s, u".perfil.jpg"_s};
    }
    void groups()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, pattern);
        QFETCH(QStringList, groups);
        CameraFolder camera;
        QVERIFY(camera.add(files));
        const FoundFiles found = camera.find(pattern);
        QCOMPARE(groupsOf(found), groups);
        // A batch needs one number for each group, so this count must equal the number of groups
        // and not of files.
        QCOMPARE(found.numberCount(), qsizetype(groups.size()));
    }

    // The accepted tags have two or three letters, alone or followed by a hyphen and either two
    // letters or three digits. The refused ones miss that by one step: a letter too few or too
    // many, two digits for a region, an underscore, a digit in the language, or nothing after the
    // hyphen.
    void languageTags_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<bool>("language");
        for (const char* yes : {"pt", "en", "eng", "pt-BR", "es-419", "zh-TW"})
            QTest::newRow(yes) << QByteArray(yes) << true;
        // The prefix also gives the row of the empty tag a name that can be read in the test
        // output.
        for (const char* no : {"", "e", "engl", "pt-B", "pt-BRA", "pt_BR", "es-41", "p1", "pt-"})
            QTest::newRow(qPrintable(u"not "_s + QString::fromLatin1(no)))
                << QByteArray(no) << false;
    }
    void languageTags()
    {
        QFETCH(QByteArray, tag);
        QFETCH(bool, language);
        QCOMPARE(isLanguageTag(tag), language);
    }

    // Each group takes one number and each member keeps all that follows its stem;
    // copies are made of every member, and the files stay as they were.
    void batchGivesEachGroupOneNumber_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("rename") << false;
        QTest::newRow("copy") << true;
    }
    void batchGivesEachGroupOneNumber()
    {
        QFETCH(bool, copy);
        CameraFolder camera;
        const QStringList files{u"IMG_0412.CR2"_s,     u"IMG_0412.JPG"_s, u"IMG_0412.xmp"_s,
                                u"IMG_0412.CR2.xmp"_s, u"IMG_0413.JPG"_s, u"clip.mp4"_s,
                                u"clip.pt-BR.srt"_s,   u"clip.en.vtt"_s,  u"foto.jpg"_s,
                                u"foto.final.jpg"_s};
        QVERIFY(camera.add(files));
        // The pattern names only photos and videos; the CR2, the sidecars and the subtitles take
        // part as companions.
        const BatchReport report = camera.run(companionsForm(u"*.JPG;*.mp4"_s, copy));
        QCOMPARE(report.end, BatchEnd::Completed);
        // Ten files take five numbers: the clip has three members, IMG_0412 has four, and three
        // files stand alone. The order ignores case, since "clip" and "foto" come before "IMG".
        // The stem of foto.final.jpg is "foto.final", so only ".jpg" is kept, whereas
        // IMG_0412.CR2.xmp keeps ".CR2.xmp".
        const Names made{"MPQ000.mp4", "MPQ000.en.vtt", "MPQ000.pt-BR.srt", "MPQ001.jpg",
                         "MPQ002.jpg", "MPQ003.JPG",    "MPQ003.CR2",       "MPQ003.CR2.xmp",
                         "MPQ003.xmp", "MPQ004.JPG"};
        const Names from{"clip.mp4",     "clip.en.vtt",  "clip.pt-BR.srt", "foto.final.jpg",
                         "foto.jpg",     "IMG_0412.JPG", "IMG_0412.CR2",   "IMG_0412.CR2.xmp",
                         "IMG_0412.xmp", "IMG_0413.JPG"};
        // The loop below indexes the report by the expected names, so the sizes must agree first.
        QCOMPARE(report.files.size(), made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            QCOMPARE(report.files[i].oldName, from[i]);
            QCOMPARE(report.files[i].newName, made[i]);
            QCOMPARE(report.files[i].outcome, copy ? FileOutcome::Copied : FileOutcome::Renamed);
            QCOMPARE(camera.folder.content(made[i]), "content of " + from[i]);
        }
        // The number a group shares is told for its members only.
        QCOMPARE(report.files[0].groupName, QByteArray("MPQ000"));
        // foto.final.jpg is alone under its number, so no group name is told.
        QCOMPARE(report.files[3].groupName, QByteArray());
        QCOMPARE(report.files[8].groupName, QByteArray("MPQ003"));
        Names expected = made;
        // Copies leave the ten originals in place, so twenty names are expected instead of ten.
        if (copy)
            for (const QString& name : files)
                expected.push_back(name.toUtf8());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(camera.folder.names(), expected);
    }

    // A name taken for one member moves the whole group on, as the preview shows before:
    // in rename mode a name a normal file holds; for copies, an entry of any kind.
    void takenNameMovesTheWholeGroup_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("rename, a file holds the name") << false;
        QTest::newRow("copy, a folder holds the name") << true;
    }
    void takenNameMovesTheWholeGroup()
    {
        QFETCH(bool, copy);
        CameraFolder camera;
        QVERIFY(camera.add({u"IMG_0412.JPG"_s, u"IMG_0412.xmp"_s, u"IMG_0413.JPG"_s}));
        // Only the sidecar's name is taken; MPQ000.JPG would be free. Looking up the photo's name
        // alone would give the group 000 and then split it. The taken entry neither matches the
        // pattern nor shares a stem with a photo, so it is no part of the batch.
        QVERIFY(copy ? camera.folder.addFolder("MPQ000.xmp")
                     : camera.folder.addFile("MPQ000.xmp", "taken"));
        BatchForm form = companionsForm(u"*.JPG"_s, copy);
        const BatchRequest request =
            *form.request(camera.folder.path(), camera.find(form.effectivePattern()));
        const BatchSession session;
        // Preview and batch are both made from the same request before anything is renamed;
        // afterwards the first is compared with what the run really did.
        const Preview preview = session.plan(request);
        PreparedBatch batch = session.prepare(request);
        const BatchReport report = session.run(batch);

        const Names made{"MPQ001.JPG", "MPQ001.xmp", "MPQ002.JPG"};
        // Positions 0 and 1 are the first group and position 2 the second.
        QCOMPARE(preview.groupStarts, (std::vector<int>{0, 2}));
        for (size_t i = 0; i < made.size(); ++i) {
            QCOMPARE(report.files[i].newName, made[i]);
            QCOMPARE(preview.rows[i].newName, made[i]);
            // Both members of the first group report the one number passed over, even the photo
            // whose own name was free. The second group goes on with 002, finds it free and
            // reports 0.
            QCOMPARE(report.files[i].takenNumbers, i < 2 ? 1 : 0);
        }
        QCOMPARE(preview.rows[1].groupName, QByteArray("MPQ001"));
        QCOMPARE(camera.folder.content("MPQ001.xmp"), QByteArray("content of IMG_0412.xmp"));
        // The rename must not have replaced the file that held the name.
        if (!copy)
            QCOMPARE(camera.folder.content("MPQ000.xmp"), QByteArray("taken"));
    }

    // The same batch run again keeps every name: a member's own name is no other file's,
    // and moves its group on to no other number.
    void sameBatchTwiceKeepsTheGroupsNames()
    {
        CameraFolder camera;
        QVERIFY(camera.add(
            {u"IMG_0412.CR2"_s, u"IMG_0412.JPG"_s, u"IMG_0412.xmp"_s, u"IMG_0413.JPG"_s}));
        const BatchForm form = companionsForm(u"*.JPG"_s, false);
        QCOMPARE(camera.run(form).end, BatchEnd::Completed);
        const Names once{"MPQ000.CR2", "MPQ000.JPG", "MPQ000.xmp", "MPQ001.JPG"};
        QCOMPARE(camera.folder.names(), once);
        camera.listing.reset(); // the folder as the batch left it
        // The pattern now finds MPQ000.JPG and MPQ001.JPG, and the CR2 and xmp join the first by
        // their stem. Each target is the name the file already has, so nothing is left to rename.
        const BatchReport again = camera.run(form);
        QCOMPARE(again.end, BatchEnd::Completed);
        QCOMPARE(again.files.size(), size_t(4));
        for (const FileReport& file : again.files) {
            QVERIFY2(
                file.outcome == FileOutcome::AlreadyNamed,
                (file.oldName + " -> " + file.newName + " error " + QByteArray::number(file.error))
                    .constData());
            // A member's own name must not count as taken, or the group would move on to 001 at
            // each new run.
            QCOMPARE(file.takenNumbers, 0);
        }
        QCOMPARE(camera.folder.names(), once);
        QCOMPARE(camera.folder.content("MPQ000.CR2"), QByteArray("content of IMG_0412.CR2"));
    }

    // The numbers must fit the groups, not the files: start "0" holds 9 numbers.
    void capacityCountsGroups_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<bool>("companions");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("9 groups of 2") << 9 << true << true;
        QTest::newRow("10 groups of 2") << 10 << true << false;
        // Nine groups fit, but the same files counted one by one need 18 numbers and are refused.
        QTest::newRow("the 18 files of 9 groups, each on its own") << 9 << false << false;
    }
    void capacityCountsGroups()
    {
        QFETCH(int, groups);
        QFETCH(bool, companions);
        QFETCH(bool, accepted);
        CameraFolder camera;
        // Each group is one photo with one sidecar, so the number of files is twice that of
        // groups.
        for (int i = 0; i < groups; ++i)
            QVERIFY(camera.add({u"P%1.JPG"_s.arg(i), u"P%1.xmp"_s.arg(i)}));
        BatchForm form = companionsForm(u"*.JPG"_s);
        form.startText = u"0"_s;
        form.companions = companions;
        // With companions off the pattern must match every file; "*.JPG" would find just the nine
        // photos, and these would fit.
        const FoundFiles found =
            camera.find(companions ? form.pattern : u"*"_s, {}, {}, companions);
        const BatchSession session;
        PreparedBatch batch = session.prepare(*form.request(camera.folder.path(), found));
        QCOMPARE(batch.state == PreparedBatch::State::Refused, !accepted);
        // A refused batch may be handed to run() as well: it then ends with CapacityRefused.
        const BatchReport report = session.run(batch);
        QCOMPARE(report.end, accepted ? BatchEnd::Completed : BatchEnd::CapacityRefused);
        // P8 is the ninth group and gets number 8, as counting begins at 0.
        if (accepted)
            QCOMPARE(camera.folder.content("MPQ8.xmp"), QByteArray("content of P8.xmp"));
    }

    // In the date-taken order a group stands where its earliest date taken puts it.
    void dateOrderPlacesAGroupByItsEarliestDate_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("companions");
        QTest::addColumn<QStringList>("groups");
        QTest::newRow("each file on its own") << false << false << QStringList{};
        // A.jpeg from 2014 is not matched by the pattern, but as a companion it pulls its group
        // before B.jpg from 2015. Without it, A.jpg from 2016 would come after B.jpg, as the row
        // above expects.
        QTest::newRow("groups") << false << true << QStringList{u"A.jpg A.jpeg"_s, u"B.jpg"_s};
        // Reversing changes the order of the groups, not the order inside one: A.jpg still leads
        // A.jpeg.
        QTest::newRow("groups, reversed")
            << true << true << QStringList{u"B.jpg"_s, u"A.jpg A.jpeg"_s};
    }
    void dateOrderPlacesAGroupByItsEarliestDate()
    {
        QFETCH(bool, reversed);
        QFETCH(bool, companions);
        QFETCH(QStringList, groups);
        CameraFolder camera;
        const auto photo = [&](const char* name, const char* taken) {
            return writePhoto(camera.folder.pathOf(name), Exiv2::ImageType::jpeg,
                              {{"Exif.Photo.DateTimeOriginal", taken}});
        };
        QVERIFY(photo("A.jpg", "2016:06:01 12:00:00") && photo("A.jpeg", "2014:06:01 12:00:00") &&
                photo("B.jpg", "2015:06:01 12:00:00"));
        // Set before the facts are read, so that find() keeps this very listing and the facts'
        // positions fit it.
        camera.listing = FolderListing::read(camera.folder.path());
        DateTakenCache cache;
        const FolderFacts facts = readFolderFacts(*camera.listing, true, cache);
        const OrderChoice order{FileOrder::DateTaken, reversed};
        const FoundFiles found = camera.find(u"*.jpg"_s, order, facts.files, companions);
        // The groups column is empty for this row; it is enough that the earlier photo comes
        // first.
        if (!companions) {
            QCOMPARE(found.listing->fileName(found.positions[0]).text, u"B.jpg"_s);
            return;
        }
        QCOMPARE(groupsOf(found), groups);
    }

    // A group goes back whole or not at all: while another file holds one member's old
    // name, the whole group stays under its number and in the journal; once the name is
    // free again, the next undo takes the group back.
    void undoTakesAGroupBackWhole()
    {
        CameraFolder camera;
        QVERIFY(camera.add({u"IMG_0412.JPG"_s, u"IMG_0412.xmp"_s, u"IMG_0413.JPG"_s}));
        const BatchReport report = camera.run(companionsForm(u"*.JPG"_s));
        QCOMPARE(camera.folder.names(), (Names{"MPQ000.JPG", "MPQ000.xmp", "MPQ001.JPG"}));
        // A new file now sits on the sidecar's old name, while the photo's old name stays free.
        QVERIFY(camera.folder.addFile("IMG_0412.xmp", "saved since"));

        // This is another session than the one that ran the batch, so the steps to undo come from
        // the journal and not from the first session's memory.
        const BatchSession session;
        std::optional<UndoTask> task = session.prepareUndo(camera.folder.path());
        QVERIFY(task);
        UndoReport undone = session.undo(*task);
        task.reset();
        std::vector<std::pair<QByteArray, UndoOutcome>> outcomes;
        for (const UndoResult& result : undone.results)
            outcomes.emplace_back(result.step.newName, result.outcome);
        // Steps are undone from last to first. The sidecar is blocked by the new file, and the
        // photo is held back for that reason alone, since nothing occupies IMG_0412.JPG.
        // MPQ001.JPG belongs to no such group and goes back.
        QCOMPARE(outcomes, (std::vector<std::pair<QByteArray, UndoOutcome>>{
                               {"MPQ001.JPG", UndoOutcome::Undone},
                               {"MPQ000.xmp", UndoOutcome::OldNameTaken},
                               {"MPQ000.JPG", UndoOutcome::HeldWithGroup}}));
        // The two steps of the held group remain for a later undo; the finished one is gone from
        // the count.
        QCOMPARE(undone.stepsLeft, size_t(2));
        QCOMPARE(camera.folder.names(),
                 (Names{"IMG_0412.xmp", "IMG_0413.JPG", "MPQ000.JPG", "MPQ000.xmp"}));
        const auto message = tavrel::texts::undoEndReport(undone);
        QVERIFY(message);
        QVERIFY2(message->details.contains(u"MPQ000.JPG: fica com o seu grupo"_s),
                 qPrintable(message->details));

        // Removing the new file frees the old name, and nothing else changes between the two
        // undos.
        QCOMPARE(::unlink(camera.folder.pathOf("IMG_0412.xmp").constData()), 0);
        task = session.prepareUndo(camera.folder.path());
        QVERIFY(task);
        undone = session.undo(*task);
        QCOMPARE(undone.stepsLeft, size_t(0));
        QCOMPARE(camera.folder.names(), (Names{"IMG_0412.JPG", "IMG_0412.xmp", "IMG_0413.JPG"}));
        // The content tells the returned companion from the file that held its name, which
        // contained "saved since".
        QCOMPARE(camera.folder.content("IMG_0412.xmp"), QByteArray("content of IMG_0412.xmp"));
        QCOMPARE(report.files.size(), size_t(3));
    }
};

QTEST_GUILESS_MAIN(TestCompanions)
#include "tst_companions.moc"
