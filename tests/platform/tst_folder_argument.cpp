// A folder argument named as the kernel opens it: every spelling of one folder gives
// one path, links and ".." resolved the way `ls` resolves them.
#include "platform/files/current_folder.h"
#include "platform/files/folder_argument.h"
#include "temp_folder.h"

#include <QTest>
#include <cerrno>

using tavrel::platform::openFolderArgument;

class TestFolderArgument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // root/a/b is the current folder; root/x the folder most rows name; root/lnk a
        // link to a/b, so "lnk/.." is root/a (as the kernel goes), not root.
        QVERIFY(m_root.addFolder("a") && m_root.addFolder("a/b") && m_root.addFolder("x"));
        QVERIFY(m_root.addSymlink("lnk", "a/b") && m_root.addSymlink("a/b/up", "../../x"));
        QVERIFY(m_root.addFile("file.txt"));
        m_before = tavrel::platform::currentFolder();
        QCOMPARE(::chdir(m_root.pathOf("a/b").constData()), 0);
    }
    void cleanupTestCase() { QCOMPARE(::chdir(m_before.constData()), 0); }

    void spellings_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("expected"); // under the root; "/" alone: the root itself
        const QByteArray root = m_root.path();
        QTest::newRow("absolute") << root + "/x" << QByteArray("/x");
        QTest::newRow("trailing slash") << root + "/x/" << QByteArray("/x");
        QTest::newRow("dot inside") << root + "/./x" << QByteArray("/x");
        QTest::newRow("dot-dot inside") << root + "/a/../x" << QByteArray("/x");
        QTest::newRow("relative up twice") << QByteArray("../../x") << QByteArray("/x");
        QTest::newRow("relative dot") << QByteArray("./up") << QByteArray("/x");
        QTest::newRow("relative, a link") << QByteArray("up") << QByteArray("/x");
        QTest::newRow("link to a folder") << root + "/lnk" << QByteArray("/a/b");
        QTest::newRow("link then dot-dot") << root + "/lnk/.." << QByteArray("/a");
        QTest::newRow("the current folder") << QByteArray(".") << QByteArray("/a/b");
    }
    void spellings()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, expected);
        // The temporary folder may itself lie under a link: compare with its own real path.
        const QByteArray realRoot = openFolderArgument(m_root.path()).path;
        QVERIFY(!realRoot.isEmpty());
        const auto opened = openFolderArgument(argument);
        QCOMPARE(opened.error, 0);
        QCOMPARE(opened.path, realRoot + expected);
    }

    void rootStaysRoot()
    {
        QCOMPARE(openFolderArgument("/").path, QByteArray("/"));
        QCOMPARE(openFolderArgument("/../tmp/..").path, QByteArray("/"));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << m_root.pathOf("none") << ENOENT;
        QTest::newRow("a file") << m_root.pathOf("file.txt") << ENOTDIR;
        QTest::newRow("empty") << QByteArray() << ENOENT;
    }
    void refusals()
    {
        QFETCH(QByteArray, argument);
        QFETCH(int, error);
        const auto opened = openFolderArgument(argument);
        QVERIFY(opened.path.isEmpty());
        QCOMPARE(opened.error, error);
    }

    // The folder's bytes stand as they are, a "%2" in its name included.
    void notOpenedSentence()
    {
        QCOMPARE(tavrel::platform::folderNotOpened("'%1': %2", "f\xff%2", "No such file"),
                 QByteArray("'f\xff%2': No such file"));
    }

private:
    TempFolder m_root;
    QByteArray m_before;
};

QTEST_GUILESS_MAIN(TestFolderArgument)
#include "tst_folder_argument.moc"
