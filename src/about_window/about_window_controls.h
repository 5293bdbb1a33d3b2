// The controls of frmAbout, created by buildAboutWindowControls and owned by the window.
#pragma once

#include <QString>
#include <array>

class QPushButton;
class QWidget;

namespace tavrel::platform {
class ImageControl;
class LineControl;
} // namespace tavrel::platform

namespace tavrel::about_window {

class AboutLabel;

struct AboutWindowControls {
    QPushButton* cmdOK = nullptr;
    AboutLabel* lblApp = nullptr; // title and version
    platform::ImageControl* img1 = nullptr;
    std::array<AboutLabel*, 8> label1{}; // the texts
    std::array<AboutLabel*, 3> lblWeb{}; // the links
    std::array<platform::LineControl*, 2> lneShad{};
    std::array<platform::LineControl*, 1> lneHigh{};
    std::array<QWidget*, 2> shpAbout{}; // the grey panels
};

// Creates every control of the window with its designed name, text, place, font,
// colour and stacking order. The captions come from the build settings.
AboutWindowControls buildAboutWindowControls(QWidget* form);

// The window caption: three blanks, the author's name and " software".
QString aboutWindowCaption();

} // namespace tavrel::about_window
