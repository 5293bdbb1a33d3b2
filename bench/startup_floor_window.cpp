// The floor of the start-up benchmark: a window of one label and one line edit, the
// least a Qt Widgets program shows, linking Qt Widgets alone. See startup_probe.h.
//
//     startup_floor_window [KEYS]
#include "startup_probe.h"

#include <QLabel>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    const QString keys = argc > 1 ? QString::fromUtf8(argv[1]) : QString();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("0"), &window));
    auto* field = new QLineEdit(QStringLiteral("*.*"), &window);
    layout->addWidget(field);
    startup_probe::showAndEnd(window, field, keys);
}
