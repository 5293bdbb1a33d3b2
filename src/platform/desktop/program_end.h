// Ending the program at once, from inside any handler.
#pragma once

#include <functional>

namespace tavrel::platform {

// Hides every window and leaves every running event loop, so the process exits as soon
// as the calling handler returns. No close event is sent to any window; a window whose
// close handler itself ends the program lets its close go on.
void endProgram();

// For tests: when set, endProgram calls the handler instead of ending the process.
// An empty handler goes back to the real ending.
void setEndProgramHandler(std::function<void()> handler);

} // namespace tavrel::platform
