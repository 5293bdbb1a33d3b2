// Builds Form1's controls as the window was designed (positions in twips).
#include "engine/batch_form.h"
#include "main_window/browsing/drive_chooser.h"
#include "main_window/browsing/folder_list.h"
#include "main_window/browsing/found_files_list.h"
#include "main_window/browsing/found_files_model.h"
#include "main_window/window/main_window_controls.h"
#include "platform/desktop/fonts.h"
#include "platform/desktop/image_button.h"
#include "platform/desktop/line_control.h"
#include "platform/desktop/long_names.h"
#include "platform/desktop/twips.h"
#include "resources/resources.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavrel::main_window {
namespace {

using platform::DesignFace;
using platform::designFont;
using platform::twipsRect;
using Form = engine::BatchForm;

template <typename Control> Control* place(Control* control, const char* name, QRect twips)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return control;
}

QLineEdit* textField(QWidget* form, const char* name, QRect twips, const QString& text,
                     int maxLength, const QFont& font)
{
    auto* field = place(new QLineEdit(form), name, twips);
    field->setMaxLength(maxLength);
    field->setText(text);
    field->setFont(font);
    return field;
}

QLabel* caption(QWidget* form, int index, QRect twips, const QString& text, Qt::Alignment align)
{
    auto* label = place(new QLabel(text, form), "Label1", twips);
    label->setObjectName(QStringLiteral("Label1_%1").arg(index));
    label->setProperty("index", index);
    label->setAlignment(align | Qt::AlignTop);
    label->setAutoFillBackground(false);
    return label;
}

platform::ImageButton* imageButton(QWidget* form, const char* name, QRect twips,
                                   const QPixmap& picture)
{
    auto* image = place(new platform::ImageButton(form), name, twips);
    image->setPicture(picture);
    image->setCursor(resources::handPointer());
    return image;
}

void describe(QWidget* control, const QString& name, const QString& description)
{
    if (!name.isEmpty())
        control->setAccessibleName(name);
    control->setAccessibleDescription(description);
}

// What a screen reader announces for each control. Names follow the captions beside the
// fields; a control whose caption is its own text keeps it as its name. The counter is
// announced by the number it shows, with what it counts as its description.
void announce(const MainWindowControls& c)
{
    describe(c.drive1, QCoreApplication::translate("MainWindow", "Unidade"),
             QCoreApplication::translate("MainWindow",
                                         "O volume montado cujas pastas a lista de pastas mostra"));
    // On Linux a drop-down list is announced by its chosen entry, and by the label
    // that names it: Drive1 has no caption on the window, so it gets one unseen.
    auto* driveCaption =
        new QLabel(QCoreApplication::translate("MainWindow", "Unidade"), c.drive1->parentWidget());
    driveCaption->setObjectName(QStringLiteral("Drive1Caption"));
    driveCaption->setBuddy(c.drive1);
    driveCaption->hide();
    describe(c.dir1, QCoreApplication::translate("MainWindow", "Pastas"),
             QCoreApplication::translate(
                 "MainWindow", "Clique duas vezes numa pasta, ou selecione-a e tecle Enter, "
                               "para abri-la"));
    describe(c.text1, QCoreApplication::translate("MainWindow", "Tipo de arquivo"),
             QCoreApplication::translate(
                 "MainWindow", "Um ou mais padrões separados por ponto e vírgula, por exemplo "
                               "*.txt;*.wav;*.rtf"));
    describe(c.text2, QCoreApplication::translate("MainWindow", "Código inicial"),
             QCoreApplication::translate("MainWindow", "O começo de cada nome novo"));
    describe(
        c.text3, QCoreApplication::translate("MainWindow", "Começar a numerar à partir de"),
        QCoreApplication::translate("MainWindow", "O primeiro número; os zeros à esquerda contam"));
    describe(c.check1, {},
             QCoreApplication::translate(
                 "MainWindow", "Marcado, cada arquivo é copiado para o nome novo e fica como "
                               "estava"));
    describe(
        c.option1, QCoreApplication::translate("MainWindow", "Extensão original"),
        QCoreApplication::translate("MainWindow", "Cada arquivo mantém a sua própria extensão"));
    describe(c.option2, QCoreApplication::translate("MainWindow", "Extensão customizada"),
             QCoreApplication::translate("MainWindow",
                                         "Todos os arquivos recebem a extensão digitada ao lado"));
    describe(c.text4, QCoreApplication::translate("MainWindow", "Extensão digitada"),
             QCoreApplication::translate(
                 "MainWindow", "A extensão de todos os nomes novos, com a extensão customizada "
                               "escolhida"));
    describe(c.command1, {},
             QCoreApplication::translate(
                 "MainWindow", "Renomeia os arquivos da lista, ou cria as cópias, na ordem da "
                               "lista"));
    describe(c.list1, QCoreApplication::translate("MainWindow", "Arquivos encontrados"),
             QCoreApplication::translate(
                 "MainWindow", "Os arquivos que o lote renomeia, na ordem em que os renomeia"));
    describe(c.label2, {}, QCoreApplication::translate("MainWindow", "Arquivos encontrados"));
    describe(c.image2, QCoreApplication::translate("MainWindow", "Sobre o Tavrel"),
             QCoreApplication::translate("MainWindow", "Abre a janela com a versão e os contatos"));
    describe(
        c.image1, QCoreApplication::translate("MainWindow", "Sair"),
        QCoreApplication::translate("MainWindow", "Guarda a posição da janela e fecha o programa"));
}

} // namespace

MainWindowControls buildMainWindowControls(QWidget* form)
{
    MainWindowControls c;
    const QFont fixedsys = designFont(DesignFace::Fixedsys, 9);

    c.drive1 = place(new DriveChooser(form), "Drive1", {90, 45, 1620, 315});
    c.dir1 = place(new FolderList(form), "Dir1", {90, 405, 1620, 1605});
    // File1 is no control of its own here: the found-files model that List1 shows.
    c.file1 = new FoundFilesModel(form);
    c.text1 = textField(form, "Text1", {1830, 300, 3285, 390}, Form::defaultPattern(),
                        Form::kPatternLimit, fixedsys);
    c.label1[0] =
        caption(form, 0, {1830, 45, 3435, 240},
                QCoreApplication::translate(
                    "MainWindow", "Tipo de arquivo:  (  *.*  ou ex.  *.txt;*.wav;*.rtf )"),
                Qt::AlignLeft);
    c.label1[1] =
        caption(form, 1, {1695, 750, 1125, 315},
                QCoreApplication::translate("MainWindow", "Código inicial:"), Qt::AlignRight);
    c.text2 = textField(form, "Text2", {2880, 735, 2235, 345}, Form::defaultCode(),
                        Form::kCodeLimit, fixedsys);
    c.label1[2] =
        caption(form, 2, {1845, 1170, 2175, 195},
                QCoreApplication::translate("MainWindow", "Começar a numerar à partir de:"),
                Qt::AlignRight);
    c.text3 = textField(form, "Text3", {4170, 1125, 945, 360}, Form::defaultStart(),
                        Form::kStartLimit, designFont(DesignFace::MsSansSerif, 9.75, true));
    c.check1 = place(new QCheckBox(QCoreApplication::translate(
                                       "MainWindow", "Crie cópias e renomeie somente as cópias"),
                                   form),
                     "Check1", {1830, 2895, 3315, 285});
    c.label1[3] = caption(form, 3, {1860, 1620, 705, 195},
                          QCoreApplication::translate("MainWindow", "Extensão:"), Qt::AlignRight);
    c.option1 = place(new QRadioButton(QCoreApplication::translate("MainWindow", "Original"), form),
                      "Option1", {2640, 1590, 1245, 285});
    c.option2 =
        place(new QRadioButton(QCoreApplication::translate("MainWindow", "Customizada"), form),
              "Option2", {2640, 1845, 1305, 285});
    c.text4 = textField(form, "Text4", {4080, 1815, 1035, 330}, Form::defaultCustomExtension(),
                        Form::kExtensionLimit, fixedsys);
    c.command1 = place(new QPushButton(QCoreApplication::translate("MainWindow", "Inicia"), form),
                       "Command1", {3495, 2235, 1635, 615});
    c.label2 = place(new QLabel(QStringLiteral("0"), form), "Label2", {1830, 3225, 1065, 255});
    c.label1[4] =
        caption(form, 4, {2955, 3255, 1545, 195},
                QCoreApplication::translate("MainWindow", "Arquivos encontrados"), Qt::AlignLeft);
    c.list1 = place(new FoundFilesList(c.file1, form), "List1", {90, 2055, 1620, 1425});
    c.image2 = imageButton(form, "Image2", {1920, 2295, 480, 480}, resources::flagPicture());
    c.image1 = imageButton(form, "Image1", {2625, 2310, 480, 480}, resources::exitPicture());
    c.line1 = new platform::LineControl(form, {4020, 2010}, {4035, 2025}, 3, QPalette::ButtonText);
    c.line1->setObjectName(QStringLiteral("Line1"));

    // The boxes were fitted to the dialog font. A font the desktop sets for every
    // application (qt6ct, KDE, GNOME) is often wider and taller and would cut the
    // captions, so the controls that name no font of their own carry the designed one.
    const QFont dialog = platform::defaultDialogFont();
    for (QWidget* control : std::initializer_list<QWidget*>{
             c.drive1, c.dir1, c.label2, c.check1, c.option1, c.option2, c.list1, c.label1[0],
             c.label1[1], c.label1[2], c.label1[3], c.label1[4]})
        control->setFont(dialog);

    // A name too long for its list is cut in the middle, whole in its tooltip, the same
    // way in the folder list, the drive list and the found-files list.
    platform::cutLongNamesInTheMiddle(c.dir1);
    platform::cutLongNamesInTheMiddle(c.list1);
    platform::cutLongNamesInTheMiddle(c.drive1->view());

    // The two options form one group: selecting one clears the other.
    auto* options = new QButtonGroup(form);
    options->addButton(c.option1);
    options->addButton(c.option2);
    c.option1->setChecked(true);
    c.text4->setEnabled(false);
    // The group is one stop of the Tab key: only the selected option takes it.
    auto tabStopFollowsSelection = [options](QAbstractButton*, bool) {
        for (QAbstractButton* option : options->buttons())
            option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    QObject::connect(options, &QButtonGroup::buttonToggled, options, tabStopFollowsSelection);
    tabStopFollowsSelection(nullptr, true);

    c.command1->setFont(designFont(DesignFace::MsSansSerif, 12, true));
    c.command1->setAutoDefault(false);
    setCommandTag(c.command1, QString());

    // The counter display: opaque black with cyan digits in a single-line border. Its
    // colours are fixed for the active and inactive window; while the window is disabled
    // (during a batch) the digits and border dim to dark cyan like the rest of the window.
    c.label2->setAlignment(Qt::AlignCenter);
    c.label2->setFrameShape(QFrame::Box);
    c.label2->setFrameShadow(QFrame::Plain);
    c.label2->setLineWidth(1);
    c.label2->setAutoFillBackground(true);
    QPalette counter = c.label2->palette();
    counter.setColor(QPalette::Window, QColor(0, 0, 0));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        counter.setColor(group, QPalette::WindowText, QColor(0, 255, 255));
    counter.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0, 128, 128));
    c.label2->setPalette(counter);

    c.label2->setFocusPolicy(Qt::NoFocus);
    for (QLabel* label : c.label1)
        label->setFocusPolicy(Qt::NoFocus);

    // Keyboard order: Drive1, Dir1, Text1, Text2, Text3, Check1, options, Text4,
    // Command1, List1. File1 and the labels never take the focus.
    QWidget* const order[] = {c.drive1,  c.dir1,    c.text1, c.text2,    c.text3, c.check1,
                              c.option1, c.option2, c.text4, c.command1, c.list1};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    announce(c);

    // Stacking: image buttons and the dot lie above the hidden file list's box.
    c.image1->raise();
    c.image2->raise();
    c.line1->raise();
    return c;
}

QString commandTag(const QPushButton* button)
{
    return button->property("tag").toString();
}

void setCommandTag(QPushButton* button, const QString& tag)
{
    button->setProperty("tag", tag);
}

} // namespace tavrel::main_window
