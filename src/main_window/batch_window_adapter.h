// Form1's controls as the rename batch sees them.
#pragma once

#include "batch_window.h"
#include "main_window_controls.h"

#include <QPointer>
#include <QWidget>

namespace tavrel::main_window {

class FolderBrowsing;

class BatchWindowAdapter final : public engine::BatchWindow {
public:
    BatchWindowAdapter(QWidget* form, const MainWindowControls& controls, FolderBrowsing& browsing);

    QString startText() const override;
    void setStartText(const QString& text) override;
    QString initialCode() const override;
    bool customExtensionChosen() const override;
    QString customExtension() const override;
    bool copyMode() const override;
    int listCount() const override;
    QByteArray listItem(int position) const override;
    QByteArray folder() const override;
    QString tag() const override;
    void setTag(const QString& tag) override;
    void lock() override;
    void unlock() override;
    void showMessage(const QString& text) override;
    void relist() override;

private:
    QWidget* m_form;
    const MainWindowControls& m_c;
    FolderBrowsing& m_browsing;
    // The control that had the focus when the window was locked: disabling the window
    // takes the focus away, and enabling it does not give it back.
    QPointer<QWidget> m_focus;
    bool m_locked = false;
};

} // namespace tavrel::main_window
