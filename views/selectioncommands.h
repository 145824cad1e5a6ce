// CSelectionCommands: a record view's commands over its selected cells (Copy, Paste, the edited
// text into every selected cell, Change Cells, Fill Down), each change one step of the
// document's undo stack; and the statistics of the selected numbers.
#pragma once

#include "dataset/cellblock.h"
#include "dataset/cellchange.h"
#include "dataset/columnset.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

class CDvklumView;
class RecordCells;
class RecordList;

class CSelectionCommands : public QObject {
    Q_OBJECT
public:
    // view shows records (the list of its kind) through cells; columns are its parameter
    // columns. None is owned; all outlive the commands.
    CSelectionCommands(CDvklumView& view, const RecordList& records, const RecordCells& cells, ColumnSet columns);

    // The grid's columns are defined: the commands act from now on, and the statistics follow
    // the selection.
    void start();
    // The parameter columns of another game's settings.
    void setColumns(ColumnSet columns) { columns_ = std::move(columns); }

    // Edit > Copy: the selected cells as shown, hexadecimal ones after "0x", tab-separated,
    // rows in the order shown, hidden columns left out; false when there is nothing to copy.
    bool copySelection(QString& text) const;
    // Edit > Paste of text at the selection's top-left, by ID when it covers the ID column, or
    // one value into every selected cell. Each value is taken as if typed into its cell
    // (planPaste); the ID column is never changed. A block of more than one row that changes
    // cells shows them in a preview first (CChangePreviewDialog). True when pasted, reason then
    // "Pasted 8 rows by ID" or "... by position", and when the preview was cancelled, reason then
    // "Nothing pasted"; otherwise nothing changed and reason says which cell and why.
    bool pasteText(const QString& text, QString& reason);
    // Ctrl+Enter: the edited text (code page 1251) into every selected cell ("Set 8 Cells"),
    // each cell taking it as if typed; false with the reason, which the editor shows, when
    // nothing changed.
    bool setSelectedCells(const QByteArray& text, QString& reason);
    // Edit > Change Cells...: the dialog over the selected parameter cells, and its changes as
    // one step ("Change 8 Cells"); refused when no parameter cell is selected.
    void OnEditChangeCells();
    // Edit > Fill Down: the top selected cell of each selected column into the selected cells
    // below it, as one step ("Fill Down 8 Cells").
    void OnEditFillDown();
    // Edit > Copy and Edit > Paste through the clipboard; what a paste did is told or refused.
    void OnEditCopy();
    void OnEditPaste();
    // Count, Sum, Min, Max and Average of the selected number cells (hexadecimal columns in
    // hexadecimal) while two or more are selected; empty otherwise.
    const QString& selectionStatistics() const { return statistics_; }

signals:
    // The selection changed its statistics.
    void selectionStatisticsChanged();
    // A command changed nothing, for reason.
    void refused(const QString& reason);
    // A command went ahead; text, when not empty, tells what it did.
    void accepted(const QString& text);

private:
    // The steps of the undo stack that change several cells.
    enum class CellsAction { Paste, Set, Change, FillDown };
    // Pastes block at the cursor (action names the step: "Paste 8 Cells"); false with the
    // reason ("Nothing pasted: ...") when nothing changed.
    bool pasteBlock(const std::vector<CellRow>& block, CellsAction action, QString& reason);
    // "Change 8 Cells".
    static QString cellsAction(CellsAction action, std::size_t cells);
    // "Pasted 8 rows by ID", "Pasted 1 row by position".
    static QString pastedText(std::size_t rows, bool byId);
    // The changes as one step of the document's undo stack, named for action; none, no step.
    void push(CellsAction action, std::vector<CellChange> changes);
    void updateStatistics();

    CDvklumView& view_;
    const RecordList& records_;
    const RecordCells& cells_;
    ColumnSet columns_;
    bool started_ = false;
    QString statistics_;
    bool statisticsPending_ = false;
};
