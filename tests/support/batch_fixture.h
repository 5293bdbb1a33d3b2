// A file layer that adds, in front of the real one, the failures a real Linux folder
// cannot produce. For tests.
#pragma once

#include "platform/files/file_operations.h"

#include <QSet>
#include <cerrno>
#include <functional>
#include <memory>

class FaultyFiles final : public tavrel::platform::FileOperations {
public:
    explicit FaultyFiles(tavrel::platform::FileOperations& real) : m_real(real) {}
    explicit FaultyFiles(std::unique_ptr<tavrel::platform::FileOperations> owned)
        : m_owned(std::move(owned)), m_real(*m_owned)
    {
    }

    // Look-ups of these names fail with the given error.
    QSet<QByteArray> failingLookups;
    int lookupError = EACCES;
    // Names held by normal files that no rename can take.
    std::function<bool(const QByteArray&)> nameTaken;
    // Files another program holds open and locked, so that they cannot be renamed.
    QSet<QByteArray> lockedFiles;
    // Run before and after every rename and copy, on the batch's thread.
    std::function<void(const QByteArray&)> beforeOperation;
    std::function<void(const QByteArray&)> afterOperation;

    std::optional<int> attributes(const tavrel::platform::FilePath& file) override
    {
        return m_real.attributes(file);
    }
    tavrel::platform::NormalFileLookup
    findNormalFile(const tavrel::platform::FilePath& path) override
    {
        if (failingLookups.contains(path.name)) {
            m_error = lookupError;
            return {tavrel::platform::LookupAnswer::Failed, {}};
        }
        if (nameTaken && nameTaken(path.name))
            return {tavrel::platform::LookupAnswer::NormalFile, path.name};
        m_error = 0;
        return m_real.findNormalFile(path);
    }
    tavrel::platform::CopyResult copyFile(const tavrel::platform::FilePath& source,
                                          const QByteArray& newName) override
    {
        if (beforeOperation)
            beforeOperation(source.name);
        m_error = 0;
        const auto result = m_real.copyFile(source, newName);
        if (afterOperation)
            afterOperation(source.name);
        return result;
    }
    bool renameFile(const tavrel::platform::FilePath& source, const QByteArray& newName) override
    {
        if (beforeOperation)
            beforeOperation(source.name);
        if (lockedFiles.contains(source.name)) {
            m_error = EBUSY;
            return false;
        }
        if (nameTaken && nameTaken(newName)) {
            m_error = EEXIST;
            return false;
        }
        m_error = 0;
        const bool renamed = m_real.renameFile(source, newName);
        if (afterOperation)
            afterOperation(source.name);
        return renamed;
    }
    std::optional<qint64> fileSize(const tavrel::platform::FilePath& file) override
    {
        return m_real.fileSize(file);
    }
    std::optional<tavrel::platform::FileIdentity>
    identity(const tavrel::platform::FilePath& file) override
    {
        return m_real.identity(file);
    }
    bool removeFile(const tavrel::platform::FilePath& file) override
    {
        m_error = 0;
        return m_real.removeFile(file);
    }
    int lastError() const override { return m_error ? m_error : m_real.lastError(); }
    void setCopyWatcher(tavrel::platform::CopyWatcher* watcher) override
    {
        m_real.setCopyWatcher(watcher);
    }

private:
    std::unique_ptr<tavrel::platform::FileOperations> m_owned;
    tavrel::platform::FileOperations& m_real;
    int m_error = 0;
};
