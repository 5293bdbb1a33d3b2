// The batch form both front ends fill: the designed defaults, each field's rule, and the
// request a valid form makes, run on a real folder.
#include "engine/batch_form.h"
#include "engine/batch_session.h"
#include "temp_folder.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using Names = std::vector<QByteArray>;

// Exercises the form's rules from default values to files on disk. The refusal tests work on the
// form alone: they build requests from an empty set of found files, so a field's rule is seen
// apart from what a folder holds. The last test takes the whole path on a temporary folder:
// listing, pattern and order give the found files, the form turns them into a request, and a
// session prepares and runs it. Its checks on the request come before the session takes it over.
class TestBatchForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designedDefaultsAreValid()
    {
        const BatchForm form;
        QCOMPARE(form.pattern, u"*.*"_s);
        QCOMPARE(form.initialCode, u"MPQ"_s);
        QCOMPARE(form.startText, u"000"_s);
        QVERIFY(!form.customExtensionChosen);
        QCOMPARE(form.order, OrderChoice{});
        QCOMPARE(form.refusal(), std::nullopt);
        // The start keeps its width besides its value: "000" is the number 0 in three digits,
        // which is why a first name ends in 000 and not in 0.
        QCOMPARE(form.start(), (StartNumber{0, 3}));
    }

    // Each length limit is tried on both sides: 40 and 41, 30 and 31, 5 and 6 characters. The
    // limit column holds the longest length allowed when the problem is TooLong and 0 for the
    // other problems. In rows that are not refused, the last two columns are never compared.
    void refusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("problem");
        QTest::addColumn<int>("limit");
        const int tooLong = int(FormProblem::TooLong);
        const int slash = int(FormProblem::HoldsSlash);
        const int digits = int(FormProblem::NotDigits);
        QTest::newRow("pattern of 40") << u"pattern"_s << QString(40, u'*') << false << 0 << 0;
        QTest::newRow("pattern of 41")
            << u"pattern"_s << QString(41, u'*') << true << tooLong << 40;
        QTest::newRow("pattern with a slash") << u"pattern"_s << u"*/x"_s << true << slash << 0;
        QTest::newRow("empty pattern is no refusal")
            << u"pattern"_s << QString() << false << 0 << 0;
        QTest::newRow("code of 30") << u"code"_s << QString(30, u'a') << false << 0 << 0;
        QTest::newRow("code of 31") << u"code"_s << QString(31, u'a') << true << tooLong << 30;
        QTest::newRow("code with a slash") << u"code"_s << u"a/b"_s << true << slash << 0;
        // With this code a first name would begin with "../000" and so lead out of the folder of
        // the batch.
        QTest::newRow("code into the parent") << u"code"_s << u"../"_s << true << slash << 0;
        QTest::newRow("empty code") << u"code"_s << QString() << false << 0 << 0;
        QTest::newRow("start of 5 digits") << u"start"_s << u"00042"_s << false << 0 << 0;
        // The length of the text counts, not the value: 42 would fit in five digits, but six
        // characters are refused.
        QTest::newRow("start of 6 digits") << u"start"_s << u"000042"_s << true << tooLong << 5;
        QTest::newRow("start with a letter") << u"start"_s << u"1a"_s << true << digits << 0;
        QTest::newRow("start with a sign") << u"start"_s << u"-1"_s << true << digits << 0;
        QTest::newRow("empty start") << u"start"_s << QString() << false << 0 << 0;
        QTest::newRow("extension of 5") << u"extension"_s << u"jpeg2"_s << false << 0 << 0;
        QTest::newRow("extension of 6") << u"extension"_s << u"jpeg22"_s << true << tooLong << 5;
    }
    void refusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        QFETCH(int, problem);
        QFETCH(int, limit);
        BatchForm form;
        // The field the refusal has to point at. The pattern branch below leaves it as it is, the
        // other branches replace it.
        FormField which = FormField::Pattern;
        if (field == u"pattern") {
            form.pattern = value;
        } else if (field == u"code") {
            form.initialCode = value;
            which = FormField::InitialCode;
        } else if (field == u"start") {
            form.startText = value;
            which = FormField::Start;
        } else {
            form.customExtension = value;
            which = FormField::CustomExtension;
            // An extension not chosen is not judged.
            QCOMPARE(form.refusal(), std::nullopt);
            form.customExtensionChosen = true;
        }
        const std::optional<FormRefusal> got = form.refusal();
        QCOMPARE(got.has_value(), refused);
        // refusal() and request() must agree: a refused form gives no request, and a valid one
        // gives a request even when no file was found.
        QCOMPARE(form.request(QByteArray("/nowhere"), FoundFiles{}).has_value(), !refused);
        if (refused)
            QCOMPARE(*got, (FormRefusal{which, FormProblem(problem), limit}));
    }

    // Companions keep what follows their stems: one custom extension for all would give
    // a group's members one name. The extension's own rule is said first.
    void companionsNeedTheirOwnEndings()
    {
        BatchForm form;
        form.companions = true;
        QCOMPARE(form.refusal(), std::nullopt);
        form.customExtensionChosen = true;
        // Choosing a custom extension is enough to clash with companions; no extension text has
        // been set here yet.
        QCOMPARE(form.refusal(),
                 (FormRefusal{FormField::Companions, FormProblem::NeedOwnEndings, 0}));
        QVERIFY(!form.request(QByteArray("/nowhere"), FoundFiles{}));
        form.customExtension = u"jpeg22"_s;
        // Both rules are broken now, as "jpeg22" has six characters and companions are still on.
        // Only one refusal comes back, so the order of the checks inside refusal() decides which
        // one the user sees.
        QCOMPARE(form.refusal(),
                 (FormRefusal{FormField::CustomExtension, FormProblem::TooLong, 5}));
    }

    // The request of a valid form, run: the empty start counts from 000, the found files
    // in the chosen order get the numbers, and the blanks around the pattern do not count.
    void requestRunsOnTheFoundFiles()
    {
        TempFolder folder;
        // c.wav does not match the pattern and must still have its name at the end.
        QVERIFY(folder.addFile("b.txt", "bb") && folder.addFile("a.txt", "aaa") &&
                folder.addFile("c.wav"));
        BatchForm form;
        form.pattern = u"  *.txt "_s;
        form.startText.clear();
        form.initialCode = u"F"_s;
        // The second member reverses the order, so b.txt comes before a.txt and takes number 000.
        // A form that dropped the order would swap the two.
        form.order = {FileOrder::Alphabetical, true};
        const auto listing = FolderListing::read(folder.path());
        QVERIFY(listing);
        const FoundFiles found =
            findFiles(listing, FilePattern(form.effectivePattern()), form.order);
        std::optional<BatchRequest> request = form.request(folder.path(), found);
        QVERIFY(request);
        QCOMPARE(request->start, (StartNumber{0, 3}));
        QCOMPARE(request->names, (std::vector<QByteArray>{"b.txt", "a.txt"}));
        // Two names were found, so the request must carry two inodes, one for each.
        QCOMPARE(request->inodes.size(), size_t(2));

        const BatchSession session;
        // The request is moved into the batch here, so nothing after this line may read it.
        PreparedBatch batch = session.prepare(std::move(*request));
        QCOMPARE(batch.state, PreparedBatch::State::Ready);
        session.run(batch);
        QCOMPARE(folder.names(), (Names{"F000.txt", "F001.txt", "c.wav"}));
        // The names alone would look the same with the two files swapped; the content "bb" shows
        // that b.txt is the one that got 000.
        QCOMPARE(folder.content("F000.txt"), QByteArray("bb"));
    }
};

QTEST_GUILESS_MAIN(TestBatchForm)
#include "tst_batch_form.moc"
