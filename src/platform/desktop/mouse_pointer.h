// The application-wide mouse pointer, shown over every window of the program.
#pragma once

namespace tavrel::platform {

inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerBusy = 11;

// 11 shows the busy pointer over all windows; 0 goes back to each control's own.
void setApplicationPointer(int value);
int applicationPointer();

} // namespace tavrel::platform
