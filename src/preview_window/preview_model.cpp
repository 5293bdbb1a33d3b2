#include "preview_window/preview_model.h"

#include "platform/files/file_name.h"
#include "texts/preview_texts.h"

#include <QCoreApplication>

namespace tavrel::preview_window {

PreviewModel::PreviewModel(std::vector<engine::PreviewRow> rows, bool copyMode, PreviewKeys keys,
                           QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::move(rows)), m_copyMode(copyMode),
      m_keys(std::move(keys))
{
}

int PreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_keys.header.isEmpty() ? 3 : 4;
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const engine::PreviewRow& row = m_rows[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case 0:
        // Names that are not valid UTF-8 show with replacement characters.
        return platform::nameText(row.currentName);
    case 1:
        return platform::nameText(row.newName);
    case 2:
        return texts::previewOutcome(row, m_copyMode);
    case 3: {
        const size_t position = static_cast<size_t>(index.row());
        return position < m_keys.keys.size() ? m_keys.keys[position] : QString();
    }
    default:
        return {};
    }
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QCoreApplication::translate("PreviewWindow", "Nome atual");
    case 1:
        return QCoreApplication::translate("PreviewWindow", "Nome novo");
    case 2:
        return QCoreApplication::translate("PreviewWindow", "O que acontece");
    case 3:
        return m_keys.header;
    default:
        return {};
    }
}

} // namespace tavrel::preview_window
