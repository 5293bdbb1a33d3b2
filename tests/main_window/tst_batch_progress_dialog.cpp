// The progress dialog of a long batch: counts and sizes as the user's language writes
// them, and a bar that keeps moving while the counts stand still.
#include "main_window/batch_work/batch_progress_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using tavrel::engine::BatchProgress;
using tavrel::main_window::BatchProgressDialog;

Q_DECLARE_METATYPE(BatchProgress)

class TestBatchProgressDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void countsAndSizes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<BatchProgress>("progress");
        QTest::addColumn<QString>("expected");
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("renames, pt_BR") << brazil << false << BatchProgress{23933, 30000, 0, 0, 0}
                                        << QStringLiteral("Renomeando\n23.933 de 30.000");
        QTest::newRow("renames, en_US") << english << false << BatchProgress{23933, 30000, 0, 0, 0}
                                        << QStringLiteral("Renomeando\n23,933 de 30,000");
        QTest::newRow("copies, pt_BR")
            << brazil << true << BatchProgress{1, 2, qint64(3) << 20, qint64(5) << 30, 0}
            << QStringLiteral("Renomeando\n1 de 2\n3,0 MiB de 5,0 GiB");
        QTest::newRow("numbers skipped")
            << brazil << false << BatchProgress{0, 1, 0, 0, 12288}
            << QStringLiteral("Renomeando\n0 de 1\n12.288 números ocupados pulados");
    }
    void countsAndSizes()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, copies);
        QFETCH(BatchProgress, progress);
        QFETCH(QString, expected);
        QLocale::setDefault(locale);
        BatchProgressDialog dialog(QStringLiteral("Renomeando"), copies, nullptr);
        dialog.showProgress(progress);
        QCOMPARE(dialog.labelText(), expected);
    }

    // One file that takes long (a large copy, many taken numbers): after a while without
    // news the bar runs as a busy indicator, and shows the counts again once they move.
    void busyWhileTheCountsStandStill()
    {
        BatchProgressDialog dialog(QStringLiteral("Renomeando"), false, nullptr);
        dialog.showProgress({0, 1, 0, 0, 0});
        dialog.show();
        QCOMPARE(dialog.maximum(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.maximum(), 0, 5 * BatchProgressDialog::kStillMilliseconds);
        // The same counts again are no news.
        dialog.showProgress({0, 1, 0, 0, 0});
        QCOMPARE(dialog.maximum(), 0);
        dialog.showProgress({1, 2, 0, 0, 0});
        QCOMPARE(dialog.maximum(), 2);
        QCOMPARE(dialog.value(), 1);
    }
};

QTEST_MAIN(TestBatchProgressDialog)
#include "tst_batch_progress_dialog.moc"
