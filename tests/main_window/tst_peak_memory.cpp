// The main window's peak memory on a folder of 100,000 files, as a process of its own
// (its VmHWM once its first list is shown and ten keys are typed into the pattern field,
// so that the whole listing is put in order and filtered): at most 120 bytes a file above
// the same window in an empty folder.
#include "temp_folder.h"

#include <QProcess>
#include <QTest>

namespace {

constexpr int kFiles = 100000;
constexpr double kMostBytesAFile = 120;

// The peak memory of the window in the folder, in KiB; negative when it did not run.
qint64 peakKib(const QByteArray& folder)
{
    QProcess window;
    window.start(QStringLiteral(STARTUP_MAIN_WINDOW),
                 {QFile::decodeName(folder), QStringLiteral("*.jpg;*.tx")});
    if (!window.waitForFinished(60000) || window.exitStatus() != QProcess::NormalExit ||
        window.exitCode() != 0)
        return -1;
    bool read = false;
    const qint64 kib = window.readAllStandardOutput().trimmed().toLongLong(&read);
    return read ? kib : -1;
}

} // namespace

class TestPeakMemory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bytesAFileAboveTheEmptyFolder()
    {
        TempFolder empty, full;
        QVERIFY(empty.isValid() && full.isValid());
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray name =
                (i % 3 ? "Foto_" : "foto_") + QByteArray::number(i) + (i % 2 ? ".jpg" : ".JPG");
            QVERIFY(full.addFile(name));
        }
        // The first start in a locale makes the collation's table and keeps it: the
        // figures are those of the starts after it.
        QVERIFY(peakKib(empty.path()) > 0);
        const qint64 base = peakKib(empty.path());
        const qint64 peak = peakKib(full.path());
        QVERIFY(base > 0 && peak > 0);
        const double bytesAFile = double(peak - base) * 1024 / kFiles;
        qInfo("peak memory: %lld KiB in an empty folder, %lld KiB with %d files: %.1f bytes a "
              "file",
              base, peak, kFiles, bytesAFile);
        QVERIFY2(bytesAFile <= kMostBytesAFile, qPrintable(QString::number(bytesAFile)));
    }
};

QTEST_GUILESS_MAIN(TestPeakMemory)
#include "tst_peak_memory.moc"
