// ChangeCellsCommand: one user action's changes of cells (an edit, a paste, an import), undone
// and redone as one step on the document's undo stack.
#pragma once

#include "dataset/cellchange.h"

#include <QString>
#include <QUndoCommand>

#include <vector>

class CRecordDocument;

class ChangeCellsCommand : public QUndoCommand {
public:
    // document holds the changed records; it outlives the command (its stack is cleared when
    // the records go).
    ChangeCellsCommand(CRecordDocument& document, const QString& text, std::vector<CellChange> changes);

    // Gives the cells back what they held; the views show and select them.
    void undo() override;
    // Gives the cells the new values. When pushed the views only show them, as the user who
    // made the change is looking at them; at a later redo they select them as undo does.
    void redo() override;

    const std::vector<CellChange>& changes() const { return changes_; }

private:
    CRecordDocument& document_;
    std::vector<CellChange> changes_;
    bool pushed_ = false;
};
