/*
 * Turns a flat list of preview rows into the lines of a table and into units, the pieces that move
 * whole. layOut builds both from the rows and the group starts. Each line holds an index into the
 * rows, which the cell texts are read through, and the unit starts translate between table rows
 * and units for the code that reorders files. A new plan replaces all of this in one reset, so row
 * numbers, unit indexes and file pointers taken before it no longer hold.
 */
#include "preview_window/preview_model.h"

#include "platform/files/file_name.h"
#include "texts/preview_texts.h"

#include <QCoreApplication>
#include <algorithm>

namespace tavrel::preview_window {

namespace {

// How far a member of a group stands in from the row over its group.
const QString kIndent = QStringLiteral("    ");

} // namespace

PreviewModel::PreviewModel(std::vector<engine::PreviewRow> rows, bool copyMode, PreviewKeys keys,
                           QObject* parent, const std::vector<int>& groupStarts)
    : QAbstractTableModel(parent), m_rows(std::move(rows)), m_copyMode(copyMode),
      m_keys(std::move(keys))
{
    // Runs after the rows are moved in, as it reads their count.
    layOut(groupStarts);
}

// Walks the files once, group by group, and notes the line each unit starts at. Five files with
// group starts 0, 1 and 4 give six lines: file 0, a group's row, files 1, 2 and 3 indented, file
// 4. The unit starts are then 0, 1, 5 and, as the end mark, 6. The starts must begin at 0, ascend
// and stay below the file count.
void PreviewModel::layOut(const std::vector<int>& groupStarts)
{
    const int count = static_cast<int>(m_rows.size());
    m_lines.clear();
    m_unitLines.clear();
    m_lines.reserve(m_rows.size() + groupStarts.size());
    for (size_t group = 0, file = 0; file < m_rows.size(); ++group) {
        // Without groups, each file stands alone.
        const int start = static_cast<int>(file);
        // The last group has no next start to end at, so it runs to the last file.
        const int end = groupStarts.empty()              ? start + 1
                        : group + 1 < groupStarts.size() ? groupStarts[group + 1]
                                                         : count;
        // A group of one file gets no row of its own and no indent: it looks like a file without a
        // group.
        const bool together = end - start > 1;
        m_unitLines.push_back(static_cast<int>(m_lines.size()));
        if (together)
            m_lines.push_back({start, end - start, false});
        for (; file < static_cast<size_t>(end); ++file)
            m_lines.push_back({static_cast<int>(file), 0, together});
    }
    // The end mark gives the last unit an end like the others. With no files it is the sole entry,
    // which makes the unit count 0.
    m_unitLines.push_back(static_cast<int>(m_lines.size()));
}

void PreviewModel::setPlan(std::vector<engine::PreviewRow> rows, PreviewKeys keys,
                           const std::vector<int>& groupStarts)
{
    // The column count may change with the keys' header, and the lines with the groups, so the
    // views must drop all they know. The rows are replaced before layOut, which counts them.
    beginResetModel();
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    layOut(groupStarts);
    endResetModel();
}

Qt::ItemFlags PreviewModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Rows are dropped between rows, never onto one.
    if (m_movable)
        flags |= index.isValid() ? Qt::ItemIsDragEnabled : Qt::ItemIsDropEnabled;
    return flags;
}

Qt::DropActions PreviewModel::supportedDropActions() const
{
    return m_movable ? Qt::MoveAction : Qt::IgnoreAction;
}

int PreviewModel::unitOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    // Finds the first unit that starts after the row and steps back one. With unit starts 0, 1, 5
    // and 6, row 3 stops at the 5, index 2, so it belongs to unit 1.
    return static_cast<int>(std::upper_bound(m_unitLines.begin(), m_unitLines.end(), row) -
                            m_unitLines.begin()) -
           1;
}

std::pair<int, int> PreviewModel::rowsOfUnit(int unit) const
{
    // The unit is not checked: it must lie from 0 to the unit count less one, so the -1 of
    // unitOfRow must not be passed on.
    const size_t u = static_cast<size_t>(unit);
    return {m_unitLines[u], m_unitLines[u + 1] - 1};
}

std::vector<QByteArray> PreviewModel::namesInUnitOrder(const std::vector<int>& order) const
{
    std::vector<QByteArray> names;
    names.reserve(m_rows.size());
    for (const int unit : order) {
        const auto [first, last] = rowsOfUnit(unit);
        for (int row = first; row <= last; ++row) {
            // A group's row gives no file and is skipped, so each file's name appears once for
            // each time its unit is in the order.
            if (const engine::PreviewRow* file = fileAt(row))
                names.push_back(file->currentName);
        }
    }
    return names;
}

QByteArray PreviewModel::firstNameOfUnit(int unit) const
{
    const auto [first, last] = rowsOfUnit(unit);
    const engine::PreviewRow* file = fileAt(first);
    // A group's first row is over it: its first file comes next.
    if (!file && first < last)
        file = fileAt(first + 1);
    return file ? file->currentName : QByteArray();
}

int PreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const
{
    // The fourth column exists only while the keys have a header.
    return parent.isValid() ? 0 : m_keys.header.isEmpty() ? 3 : 4;
}

const engine::PreviewRow* PreviewModel::fileAt(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    // The pointer leads into the model's own rows and holds until the next setPlan.
    const Line& line = m_lines[static_cast<size_t>(row)];
    return line.members > 0 ? nullptr : &m_rows[static_cast<size_t>(line.file)];
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Line& line = m_lines[static_cast<size_t>(index.row())];
    if (line.members == 0) {
        QVariant value = fileData(line, index.column());
        // The names of a group's members stand in under its number; their tooltips
        // hold the names alone.
        if (line.indented && role == Qt::DisplayRole && index.column() < 2)
            return kIndent + value.toString();
        return value;
    }
    // The row over a group: its number once, and how many files share it.
    switch (index.column()) {
    case 1:
        // The line of a group holds its first member's index, and the number shown is read from
        // that member.
        return platform::nameText(m_rows[static_cast<size_t>(line.file)].groupName);
    case 2:
        return texts::groupRowText(line.members);
    default:
        return QString();
    }
}

QVariant PreviewModel::fileData(const Line& line, int column) const
{
    const engine::PreviewRow& row = m_rows[static_cast<size_t>(line.file)];
    switch (column) {
    case 0:
        // Names that are not valid UTF-8 show with replacement characters.
        return platform::nameText(row.currentName);
    case 1:
        return platform::nameText(row.newName);
    case 2:
        return texts::previewOutcome(row, m_copyMode);
    case 3: {
        // Keys are matched to files by position; a file past the end of the keys shows an empty
        // cell.
        const size_t position = static_cast<size_t>(line.file);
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
