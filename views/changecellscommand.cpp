/*
 * Holds one list of cell changes and has the document apply it in either direction.
 */
#include "views/changecellscommand.h"

#include "views/recorddocument.h"

#include <utility>

ChangeCellsCommand::ChangeCellsCommand(CRecordDocument& document, const QString& text, std::vector<CellChange> changes)
    : QUndoCommand(text), document_(document), changes_(std::move(changes))
{
}

void ChangeCellsCommand::undo()
{
    document_.changeCells(changes_, true, true);
}

void ChangeCellsCommand::redo()
{
    // Pushing runs the first redo, which passes false here; each later one passes true.
    document_.changeCells(changes_, false, std::exchange(pushed_, true));
}
