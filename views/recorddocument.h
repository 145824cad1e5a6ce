// CRecordDocument: what the record views and their commands need of the document: its data
// set, the marks of its changed cells, and the one way cells change, told to every view.
#pragma once

#include "framework/cdocument.h"

#include "dataset/cellchange.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class CellMarks;
class DataSet;

// The hints of a record document's UpdateAllViews; with none, the views fill their rows anew.
enum RecordHint : intptr_t {
    cellsChangedHint = 1, // with a CellChangesHint
    marksChangedHint = 2, // the marks changed: every cell is drawn anew
};

// The hint object of UpdateAllViews after cells changed: the changes, of any kind, and whether
// the views select the changed cells and bring the first change's view to the front.
class CellChangesHint : public QObject {
public:
    CellChangesHint(const std::vector<CellChange>& changes, bool select) : changes(changes), select(select) {}

    const std::vector<CellChange>& changes;
    const bool select;
};

class CRecordDocument : public CDocument {
    Q_OBJECT
public:
    virtual DataSet& dataSet() = 0;
    virtual CellMarks& marks() = 0;

    // Notes each changed record in the marks, applies changes to the data set (revert: gives
    // back what they replaced), then tells every view. A kind's changes are made whether or
    // not a view shows it.
    void changeCells(const std::vector<CellChange>& changes, bool revert, bool select);
    // Makes changes as one step of the undo stack, named text, which undoes them.
    void pushChanges(const QString& text, std::vector<CellChange> changes);
};
