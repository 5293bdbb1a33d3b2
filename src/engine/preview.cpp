#include "engine/preview.h"

#include "engine/error_reasons.h"
#include "engine/name_scheme.h"
#include "engine/rename_batch.h"
#include "engine/simulated_folder.h"
#include "platform/files/file_name.h"

namespace tavrel::engine {
namespace {

using platform::SnapshotKind;

QString plural(qsizetype n, const char* one, const char* many)
{
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}

QString skipped(const FileReport& file)
{
    if (file.takenNumbers == 0)
        return {};
    return QStringLiteral(" (") + plural(file.takenNumbers, "número pulado", "números pulados") +
           QStringLiteral(": nomes ocupados)");
}

// Why the new name made the file keep its own, from what holds that name.
QString heldBy(const SimulatedFolder& folder, const QByteArray& name)
{
    switch (folder.kindAt(name).value_or(SnapshotKind::Other)) {
    case SnapshotKind::Folder:
    case SnapshotKind::LinkToFolder:
        return QStringLiteral("o nome novo é de uma pasta");
    case SnapshotKind::LinkToFile:
    case SnapshotKind::DanglingLink:
        return QStringLiteral("o nome novo é de um atalho");
    case SnapshotKind::File:
        if (platform::isHiddenName(name))
            return QStringLiteral("o nome novo é de um arquivo oculto");
        return QStringLiteral("o nome novo, curto, já existe");
    case SnapshotKind::Other:
        break;
    }
    return QStringLiteral("o nome novo já existe");
}

QString outcomeText(const FileReport& file, const SimulatedFolder& folder, bool copyMode)
{
    switch (file.outcome) {
    case FileOutcome::Renamed:
        return QStringLiteral("renomeado") + skipped(file);
    case FileOutcome::Copied:
        return QStringLiteral("copiado") + skipped(file);
    case FileOutcome::KeptName:
        return QStringLiteral("mantém o nome: ") + heldBy(folder, file.newName);
    case FileOutcome::Failed:
        return (copyMode ? QStringLiteral("não é copiado: ") : QStringLiteral("mantém o nome: ")) +
               errorReason(file.error);
    case FileOutcome::NotDone:
        break;
    }
    return QStringLiteral("não processado: o lote para antes");
}

} // namespace

Preview previewBatch(const BatchRequest& request, const platform::FolderSnapshot& snapshot,
                     platform::FileOperations& reader)
{
    SimulatedFolder folder(snapshot, reader);
    Preview preview;
    preview.report = runRenameBatch(request, folder);
    if (preview.report.end == BatchEnd::CapacityRefused)
        preview.stopMessage = capacityMessage();
    else if (preview.report.end == BatchEnd::Overflow)
        preview.stopMessage = overflowMessage();

    qsizetype done = 0;
    preview.rows.reserve(preview.report.files.size());
    for (const FileReport& file : preview.report.files) {
        const bool got =
            file.outcome == FileOutcome::Renamed || file.outcome == FileOutcome::Copied;
        done += got ? 1 : 0;
        preview.rows.push_back({file.oldName, got ? file.newName : QByteArray(),
                                outcomeText(file, folder, request.copyMode)});
    }
    const qsizetype others = static_cast<qsizetype>(preview.rows.size()) - done;
    preview.summary = request.copyMode
                          ? plural(done, "arquivo será copiado", "arquivos serão copiados") +
                                QStringLiteral("; ") + plural(others, "não", "não")
                          : plural(done, "arquivo será renomeado", "arquivos serão renomeados") +
                                QStringLiteral("; ") +
                                plural(others, "mantém o nome", "mantêm o nome");
    preview.summary += u'.';
    return preview;
}

QString previewRowsAsText(const std::vector<const PreviewRow*>& rows)
{
    QString text;
    for (const PreviewRow* row : rows) {
        text += platform::nameText(row->currentName) + u'\t' + platform::nameText(row->newName) +
                u'\t' + row->outcome + u'\n';
    }
    return text;
}

} // namespace tavrel::engine
