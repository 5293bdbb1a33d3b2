// A stand-in for the main window that records what the batch does to it, and a file
// layer that adds the failures a real Linux folder cannot produce.
#pragma once

#include "batch_window.h"
#include "file_operations.h"

#include <QByteArrayList>
#include <QSet>
#include <QStringList>
#include <vector>

// A test sets the public fields before the batch runs and reads them and events afterwards. lock
// and relist are only recorded: they block nothing and leave list as it is.
class FakeWindow final : public tavrel::engine::BatchWindow {
public:
    QString start = QStringLiteral("000");
    QString code = QStringLiteral("MPQ");
    bool custom = false;
    QString extension = QStringLiteral("MPQ");
    bool copy = false;
    std::vector<QByteArray> list;
    QByteArray folderPath;
    QString tagText;

    // "lock", "unlock", "relist" and "message: <text>", in order.
    QStringList events;

    // The getter and the setter share one field, so a start text the batch writes is what it reads
    // next.
    QString startText() const override { return start; }
    void setStartText(const QString& text) override { start = text; }
    QString initialCode() const override { return code; }
    bool customExtensionChosen() const override { return custom; }
    QString customExtension() const override { return extension; }
    bool copyMode() const override { return copy; }
    int listCount() const override { return static_cast<int>(list.size()); }
    // at() throws for a position outside the list, a negative one included, instead of reading
    // past it.
    QByteArray listItem(int position) const override { return list.at(position); }
    QByteArray folder() const override { return folderPath; }
    QString tag() const override { return tagText; }
    // Not recorded in events: only the last tag set can be checked.
    void setTag(const QString& tag) override { tagText = tag; }
    void lock() override { events << QStringLiteral("lock"); }
    void unlock() override { events << QStringLiteral("unlock"); }
    void showMessage(const QString& text) override { events << QStringLiteral("message: ") + text; }
    void relist() override { events << QStringLiteral("relist"); }
};

// Hands each call on to the real file layer, except lookups and renames chosen to fail. The public
// fields are read at every call, so a test can change them between two steps.
class FaultyFiles final : public tavrel::platform::FileOperations {
public:
    // Keeps only a reference, so the real layer must outlive this object.
    explicit FaultyFiles(tavrel::platform::FileOperations& real) : m_real(real) {}

    bool everyLookupFails = false;
    QSet<QByteArray> failingLookups;
    // Files another program holds open and locked, so that they cannot be renamed.
    QSet<QByteArray> lockedFiles;

    std::optional<int> attributes(const tavrel::platform::FilePath& file) override
    {
        return m_real.attributes(file);
    }
    bool setAttributes(const tavrel::platform::FilePath& file, int bits) override
    {
        return m_real.setAttributes(file, bits);
    }
    // A chosen failure returns before the real folder is asked. Files are matched by name alone,
    // whatever their folder.
    std::optional<QByteArray> findNormalFile(const tavrel::platform::FilePath& path) override
    {
        if (everyLookupFails || failingLookups.contains(path.name))
            return std::nullopt;
        return m_real.findNormalFile(path);
    }
    tavrel::platform::CopyResult copyFile(const tavrel::platform::FilePath& source,
                                          const QByteArray& newName) override
    {
        return m_real.copyFile(source, newName);
    }
    // For a locked name the real layer is not called, so the file keeps its name on disk. Only the
    // source is checked, and copying a locked file still goes through.
    bool renameFile(const tavrel::platform::FilePath& source, const QByteArray& newName) override
    {
        return !lockedFiles.contains(source.name) && m_real.renameFile(source, newName);
    }

private:
    tavrel::platform::FileOperations& m_real;
};
