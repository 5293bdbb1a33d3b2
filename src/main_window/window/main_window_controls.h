// The controls of Form1, created by buildMainWindowControls and owned by the window.
#pragma once

#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavrel::platform {
class ImageButton;
class LineControl;
} // namespace tavrel::platform

namespace tavrel::main_window {

class DriveChooser;
class FolderList;
class FoundFilesList;
class FoundFilesModel;

struct MainWindowControls {
    DriveChooser* drive1 = nullptr;
    FolderList* dir1 = nullptr;
    FoundFilesModel* file1 = nullptr; // the found-files listing, List1's model
    QLineEdit* text1 = nullptr;       // file-type pattern
    QLineEdit* text2 = nullptr;       // initial code
    QLineEdit* text3 = nullptr;       // start number
    QLineEdit* text4 = nullptr;       // custom extension
    std::array<QLabel*, 5> label1{};
    QLabel* label2 = nullptr; // found-files counter
    QCheckBox* check1 = nullptr;
    QRadioButton* option1 = nullptr;
    QRadioButton* option2 = nullptr;
    QPushButton* command1 = nullptr;
    FoundFilesList* list1 = nullptr;
    platform::ImageButton* image1 = nullptr; // exit
    platform::ImageButton* image2 = nullptr; // about
    platform::LineControl* line1 = nullptr;
};

// Creates every control of the window with its designed name, text, place, font and
// state, and sets the tab order.
MainWindowControls buildMainWindowControls(QWidget* form);

// Command1 keeps the batch's remembered attribute bits in a tag no user sees. Nothing in
// the program reads them back; they stay because the window is designed to keep the
// state that outlives one handler in its controls, this state among it, and a batch
// still leaves there the bits of the last file it reached, as designed.
QString commandTag(const QPushButton* button);
void setCommandTag(QPushButton* button, const QString& tag);

} // namespace tavrel::main_window
