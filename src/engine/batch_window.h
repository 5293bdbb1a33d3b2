// What the rename batch reads from and writes to the main window. The window supplies
// it; the batch reads each value at the moment it needs it.
#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel::engine {

class BatchWindow {
public:
    virtual ~BatchWindow() = default;

    virtual QString startText() const = 0;               // Text3
    virtual void setStartText(const QString& text) = 0;  // Text3
    virtual QString initialCode() const = 0;             // Text2
    virtual bool customExtensionChosen() const = 0;      // Option2
    virtual QString customExtension() const = 0;         // Text4
    virtual bool copyMode() const = 0;                   // Check1 ticked
    virtual int listCount() const = 0;                   // List1
    virtual QByteArray listItem(int position) const = 0; // List1, the exact name
    virtual QByteArray folder() const = 0;               // File1's folder
    virtual QString tag() const = 0;                     // Command1's tag
    virtual void setTag(const QString& tag) = 0;         // Command1's tag

    // Busy pointer, then the window disabled.
    virtual void lock() = 0;
    // The window enabled, then the default pointer.
    virtual void unlock() = 0;
    // A modal stop message captioned with the application title.
    virtual void showMessage(const QString& text) = 0;
    // File1 reads its folder again, then List1 and the count are rebuilt from it.
    virtual void relist() = 0;
};

} // namespace tavrel::engine
