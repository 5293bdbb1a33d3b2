// Dir1: a classic folder list. It shows the open folder's ancestors from "/" down,
// the open folder itself, then its subfolders; double-click or Enter opens one.
#pragma once

#include <QByteArray>
#include <QListWidget>

namespace tavrel::main_window {

class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    QByteArray folder() const { return m_folder; }
    // Opens the folder (an absolute path). Fails, leaving the list as it was, when the
    // folder cannot be read. Raises folderChanged, nested, when it is another folder.
    bool setFolder(const QByteArray& path);

    // The path an item of the list stands for.
    static QByteArray pathOf(const QListWidgetItem* item);

Q_SIGNALS:
    void folderChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    bool fill(const QByteArray& path);

    QByteArray m_folder;
};

// "/a/b/" and "/a/./b" become "/a/b"; "/" stays "/".
QByteArray normalFolderPath(const QByteArray& path);

} // namespace tavrel::main_window
