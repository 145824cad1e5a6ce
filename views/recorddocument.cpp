/*
 * Changes cells in a fixed order: the marks note the records, the data set takes the values, then
 * the views are told.
 */
#include "views/recorddocument.h"

#include "views/changecellscommand.h"

#include "dataset/cellmarks.h"
#include "dataset/dataset.h"

#include <utility>

void CRecordDocument::changeCells(const std::vector<CellChange>& changes, bool revert, bool select)
{
    DataSet& data = dataSet();
    CellMarks& cellMarks = marks();
    // A record's changes come one after another: it is noted once for them.
    const GameRecord* last = nullptr;
    for (const CellChange& change : changes) {
        const GameRecord* record = data.list(change.kind).item(change.record);
        // Changes to records A, A, B note A and B once each; A, B, A would note A twice.
        if (std::exchange(last, record) != record)
            cellMarks.noteChange(*record);
    }
    if (revert)
        revertChanges(changes, data);
    else
        applyChanges(changes, data);
    // The hint refers to the caller's list and lives on the stack, so no view may keep it after
    // UpdateAllViews.
    CellChangesHint hint(changes, select);
    UpdateAllViews(nullptr, cellsChangedHint, &hint);
}

void CRecordDocument::pushChanges(const QString& text, std::vector<CellChange> changes)
{
    undoStack().push(new ChangeCellsCommand(*this, text, std::move(changes)));
}
