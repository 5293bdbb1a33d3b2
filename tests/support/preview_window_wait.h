// The preview window a test has just asked for: it opens as a modal window, so the test
// looks for it from a timer shot while its event loop runs.
#pragma once

#include "preview_window/preview_window.h"

#include <QApplication>
#include <QTest>

// The preview window once it is the active modal window; null when none came in time.
inline tavrel::preview_window::PreviewWindow* waitForPreviewWindow()
{
    tavrel::preview_window::PreviewWindow* preview = nullptr;
    const bool came = QTest::qWaitFor([&] {
        preview =
            qobject_cast<tavrel::preview_window::PreviewWindow*>(QApplication::activeModalWidget());
        return preview != nullptr;
    });
    return came ? preview : nullptr;
}
