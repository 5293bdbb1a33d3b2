// Text stays readable under the desktop's colour scheme: on a grab of each window, the
// text pixels of every caption stand out from its background by a contrast of at least
// 4.5:1 (WCAG 2 relative luminance), in a light and in a dark palette.
#include "about_window/about_window.h"
#include "main_window/window/main_window.h"
#include "temp_folder.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <cmath>

namespace {

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb)
{
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The background is the colour most pixels of the caption's box have; the text is
// drawn in the pixels that differ from it most (the cores of the glyphs, not their
// smoothed edges). Returns the contrast between the two.
double textContrast(const QImage& image, const QRect& box)
{
    QHash<QRgb, int> counts;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(it.key(), background));
    return best;
}

// Names the captions of the window whose text is too faint on its background.
QStringList faintCaptions(QWidget* window, const QStringList& skipped)
{
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QStringList faint;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty() ||
            skipped.contains(label->objectName()))
            continue;
        const QRect box = QRect(label->mapTo(window, label->contentsRect().topLeft()),
                                label->contentsRect().size())
                              .intersected(image.rect());
        const double measured = textContrast(image, box);
        if (measured < 4.5)
            faint << QStringLiteral("%1 \"%2\": %3:1")
                         .arg(label->objectName(), label->text())
                         .arg(measured, 0, 'f', 2);
    }
    return faint;
}

QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Light, QColor(90, 90, 90));
    dark.setColor(QPalette::Midlight, QColor(70, 70, 70));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(110, 170, 255));
    dark.setColor(QPalette::LinkVisited, QColor(190, 140, 255));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    return dark;
}

} // namespace

class TestTextContrast : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void textsStandOut_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << darkPalette();
    }
    void textsStandOut()
    {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);

        tavrel::about_window::AboutWindow about;
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The name plate's offset copy is drawn in the background's colour on purpose: it
        // only shows where it sticks out from under the name.
        QStringList faint = faintCaptions(&about, {QStringLiteral("Label1_3")});
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));

        TempFolder folder;
        tavrel::main_window::MainWindow window(
            tavrel::main_window::MainWindowOptions{folder.path(), {{"/", {}}}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        faint = faintCaptions(&window, {});
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u'\n')));
    }
};

QTEST_MAIN(TestTextContrast)
#include "tst_text_contrast.moc"
