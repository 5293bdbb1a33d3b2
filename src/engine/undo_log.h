// What an undo is about to do, written ahead of each step into a file beside the batch's
// journal ("<journal>.undo"), as the batch writes its intents: an undo cut off by a kill
// between the calls of a step leaves a placeholder, a second link or a file moved aside,
// and the next undo must know them for its own to finish the step.
//
//   tavrel-undo 1
//   undoing <position>  before the step of that position is begun
//   undone <position>   once it is back (the file under its old name, the copy gone)
//   undoing <position> <hidden name, base64> old|new
//                       before the step moves a file to a hidden name of its own: the
//                       name, and whether the file comes from its old name or its new one
//
// A reader stops at the first line that is damaged or cut short.
#pragma once

#include "platform/files/journal_file.h"

#include <QByteArray>
#include <map>
#include <vector>

namespace tavrel::engine {

struct UndoMark {
    QByteArray aside;         // the hidden name; empty for the step's start
    bool fromOldName = false; // else from the new name
    bool done = false;        // the step is back
    friend bool operator==(const UndoMark&, const UndoMark&) = default;
};
// Every mark of each step, by its position, in the order they were written.
using UndoMarks = std::map<int, std::vector<UndoMark>>;

QByteArray undoLogPath(const QByteArray& journalPath);

// The marks of the file; none when there is no such file, or it is not the user's own.
UndoMarks readUndoMarks(const QByteArray& path);

// Told of each step before it is begun, and of each hidden name before a file is moved
// there.
class UndoMarker {
public:
    virtual ~UndoMarker() = default;
    virtual void mark(int position, const UndoMark& mark) = 0;
};

// Appends the marks to the log beside a journal, made when it is not there yet. Where
// the log cannot be written (the state folder full or read-only) the undo goes on without
// it, as it is the only way back there; its first failure ends its writes.
class UndoLogWriter final : public UndoMarker {
public:
    explicit UndoLogWriter(const QByteArray& path);
    void mark(int position, const UndoMark& mark) override;

private:
    platform::AppendFile m_file;
    int m_error = 0;
};

} // namespace tavrel::engine
