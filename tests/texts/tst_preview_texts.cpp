// The preview's words: the table's text as Ctrl+C copies it, the summary and the stop
// message, on a real folder played through by the preview.
#include "engine/preview.h"
#include "platform/files/folder_snapshot.h"
#include "platform/files/linux_file_operations.h"
#include "start_at.h"
#include "temp_folder.h"
#include "texts/batch_messages.h"
#include "texts/preview_texts.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tavrel::engine;
using namespace tavrel::texts;
using tavrel::platform::LinuxFileOperations;
using Names = std::vector<QByteArray>;

class TestPreviewTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The table's text: the new name stays empty for a file that keeps its name, and the
    // refusal shows as the message's text.
    void rowsAndMessages()
    {
        TempFolder folder;
        QVERIFY(folder.addFile("a.txt") && folder.addFile("b.txt") && folder.addFile("M000.txt") &&
                folder.addFile("M001.txt") && folder.addFolder("M003.txt"));
        BatchRequest request;
        request.start = startAt(u"000");
        request.initialCode = u"M"_s;
        request.folder = folder.path();
        request.names = {"a.txt", "b.txt", "c.txt"};
        const auto snapshot = tavrel::platform::takeFolderSnapshot(folder.path());
        QVERIFY(snapshot);
        LinuxFileOperations reader;
        const Preview preview = previewBatch(request, *snapshot, reader);
        std::vector<const PreviewRow*> rows;
        for (const PreviewRow& row : preview.rows)
            rows.push_back(&row);
        QCOMPARE(previewRowsAsText(rows, request.copyMode),
                 QString::fromUtf8("a.txt\tM002.txt\trenomeado (2 números pulados: nomes "
                                   "ocupados)\nb.txt\t\tmantém o nome: o nome novo é de uma "
                                   "pasta\nc.txt\t\tmantém o nome: o arquivo não existe mais\n"));
        QCOMPARE(preview.report.files[1].newName, QByteArray("M003.txt"));
        QCOMPARE(previewSummary(preview),
                 QString::fromUtf8("1 arquivo será renomeado; 2 mantêm o nome."));
        QVERIFY(previewStopMessage(preview).isEmpty());
        // Nothing was touched.
        QCOMPARE(folder.names(), (Names{"M000.txt", "M001.txt", "M003.txt", "a.txt", "b.txt"}));

        request.start = startAt(u"9");
        const Preview refused = previewBatch(request, *snapshot, reader);
        QCOMPARE(previewStopMessage(refused), capacityMessage());
        QCOMPARE(previewSummary(refused),
                 QString::fromUtf8("0 arquivos serão renomeados; 3 mantêm o nome."));
    }
};

QTEST_GUILESS_MAIN(TestPreviewTexts)
#include "tst_preview_texts.moc"
