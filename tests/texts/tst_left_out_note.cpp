// Files that match beyond the list's capacity are named where the user looks before and
// after a batch: the preview's summary and the end report, even when nothing failed.
#include "texts/end_reports.h"
#include "texts/preview_texts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using namespace tavrel::texts;

class TestLeftOutNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewAndEndReportNameTheFilesLeftOut()
    {
        const QString note = QString::fromUtf8("1.234 arquivos que combinam com o padrão ficaram "
                                               "de fora da lista: ela guarda no máximo 32.767.");
        Preview preview;
        preview.rows.push_back({"a.txt", "MPQ000.txt", PreviewOutcome::Renamed});
        preview.report.leftOut = 1234;
        QCOMPARE(previewSummary(preview),
                 QString::fromUtf8("1 arquivo será renomeado; 0 mantêm o nome.\n") + note);

        BatchReport report;
        report.files.push_back({"a.txt", "MPQ000.txt", FileOutcome::Renamed});
        report.leftOut = 1234;
        const auto onlyNote = endReport(report, false);
        QVERIFY(onlyNote);
        QCOMPARE(onlyNote->text, note);
        QVERIFY(!onlyNote->failed);

        report.files.push_back({"b.txt", "MPQ001.txt", FileOutcome::Failed, EACCES});
        const auto withFailure = endReport(report, false);
        QVERIFY(withFailure);
        QVERIFY(withFailure->failed);
        QCOMPARE(withFailure->text, QString::fromUtf8("1 de 2 arquivos não foram renomeados.\n"
                                                      "b.txt: sem permissão\n") +
                                        note);

        // One file is one file; a refused batch reached none and says nothing of them.
        report.leftOut = 1;
        QVERIFY(endReport(report, false)
                    ->text.endsWith(QString::fromUtf8(
                        "1 arquivo que combina com o padrão ficou de fora da lista: ela "
                        "guarda no máximo 32.767.")));
        report.end = BatchEnd::CapacityRefused;
        report.files.pop_back();
        QVERIFY(!endReport(report, false));
    }
};

QTEST_GUILESS_MAIN(TestLeftOutNote)
#include "tst_left_out_note.moc"
