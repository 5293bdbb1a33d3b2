// Which batches deserve a question before they run: the home folder itself, the system's
// folders, hidden files renamed; copies never.
#include "engine/batch_risks.h"

#include <QTest>

using namespace tavrel::engine;

// Judges requests by their folder path and listed names; no folder is created, and the home folder
// is passed in as an argument. One test walks through places and asks again in copy mode, where
// the risk must vanish. The other covers hidden names and an empty list.
class TestBatchRisks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void places_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<int>("place");
        const int ordinary = int(BatchPlace::Ordinary), home = int(BatchPlace::HomeFolder),
                  system = int(BatchPlace::SystemFolder);
        QTest::newRow("home itself") << QByteArray("/home/ana") << home;
        QTest::newRow("inside home") << QByteArray("/home/ana/Imagens") << ordinary;
        // This path begins with the text "/home/ana" but is another folder, so comparing plain
        // prefixes would be wrong; "/usrdata" below does the same for "/usr".
        QTest::newRow("a folder named like home") << QByteArray("/home/anabela") << ordinary;
        QTest::newRow("root") << QByteArray("/") << system;
        QTest::newRow("etc") << QByteArray("/etc") << system;
        QTest::newRow("inside usr") << QByteArray("/usr/share/doc") << system;
        QTest::newRow("a name that starts like usr") << QByteArray("/usrdata") << ordinary;
        QTest::newRow("the homes' folder") << QByteArray("/home") << system;
        QTest::newRow("a volume under /media") << QByteArray("/media/ana/CARTAO") << ordinary;
        QTest::newRow("a volume under /run/media")
            << QByteArray("/run/media/ana/CARTAO") << ordinary;
        // /run counts as a system folder although the volumes under /run/media do not, so the more
        // exact path has to win.
        QTest::newRow("run itself") << QByteArray("/run/user/1000") << system;
        QTest::newRow("tmp") << QByteArray("/tmp/fotos") << ordinary;
    }
    void places()
    {
        QFETCH(QByteArray, folder);
        QFETCH(int, place);
        BatchRequest request;
        request.folder = folder;
        // The name is not hidden, so only the place can make any() true.
        request.names = {"a.jpg"};
        QCOMPARE(int(assessRisks(request, "/home/ana").place), place);
        QCOMPARE(assessRisks(request, "/home/ana").any(), place != int(BatchPlace::Ordinary));
        // Copies leave every name as it was.
        request.copyMode = true;
        QVERIFY(!assessRisks(request, "/home/ana").any());
    }

    void hiddenFiles()
    {
        BatchRequest request;
        request.folder = "/tmp/x";
        request.names = {"a.txt", ".bashrc", "b.txt", ".profile"};
        const BatchRisks risks = assessRisks(request, "/home/ana");
        QCOMPARE(risks.place, BatchPlace::Ordinary);
        // Only the hidden names are kept, in the order in which they were listed.
        QCOMPARE(risks.hiddenNames, (std::vector<QByteArray>{".bashrc", ".profile"}));
        QVERIFY(risks.any());
        request.names = {"a.txt"};
        QVERIFY(!assessRisks(request, "/home/ana").any());
        // Nothing listed, nothing renamed, nothing to ask.
        request.folder = "/etc";
        // /etc with a file listed would be a system folder; the empty list alone takes the risk
        // away.
        request.names.clear();
        QVERIFY(!assessRisks(request, "/home/ana").any());
    }
};

QTEST_APPLESS_MAIN(TestBatchRisks)
#include "tst_batch_risks.moc"
