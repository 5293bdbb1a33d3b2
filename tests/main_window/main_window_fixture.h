// A main window started on an empty temporary folder, for the handler tests.
#pragma once

#include "main_window/window/main_window.h"
#include "temp_folder.h"

#include <memory>

inline std::unique_ptr<tavrel::main_window::MainWindow> makeMainWindow(const TempFolder& folder)
{
    return std::make_unique<tavrel::main_window::MainWindow>(
        tavrel::main_window::MainWindowOptions{folder.path(), {{"/", {}}}});
}
