// The handlers that help fill in the rename parameters: the start number falls back to
// "000" when it is not a number, the initial code shows when the form refuses it, Enter
// walks Text1 -> Text2 -> Text3 -> Command1, Enter on the focused Command1 presses it,
// and the extension options switch the custom-extension field Text4 off and on.
#pragma once

#include "main_window/window/main_window_controls.h"

#include <QObject>

namespace tavrel::main_window {

class ParameterFields : public QObject {
    Q_OBJECT
public:
    ParameterFields(const MainWindowControls& controls, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void guardStartNumber();
    void showCodeRefused();
    void onOriginalExtensionToggled(bool selected);
    void onCustomExtensionToggled(bool selected);

    const MainWindowControls& m_c;
};

} // namespace tavrel::main_window
