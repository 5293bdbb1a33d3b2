// Tavrel's main window started on a folder as `tavrel FOLDER` starts it: its first
// listing made at start. See startup_probe.h.
//
//     startup_main_window FOLDER [KEYS]
#include "main_window/window/main_window.h"
#include "main_window/window/main_window_controls.h"
#include "platform/desktop/fonts.h"
#include "startup_probe.h"
#include "texts/language.h"

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fputs("usage: startup_main_window FOLDER [KEYS]\n", stderr);
        return 2;
    }
    const QByteArray folder(argv[1]);
    const QString keys = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // What main() does for `tavrel FOLDER`.
    tavrel::texts::installTranslations();
    QApplication::setFont(tavrel::platform::defaultDialogFont());
    tavrel::main_window::MainWindowOptions options;
    options.startFolder = folder;
    options.listAtStart = true;
    tavrel::main_window::MainWindow window(std::move(options));
    startup_probe::showAndEnd(window, window.controls().text1, keys);
}
