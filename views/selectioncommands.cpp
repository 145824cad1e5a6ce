/*
 * Carries out copy, paste, set, change and fill down on the selected grid cells, and keeps a text
 * of statistics about them. Paste and set meet in pasteBlock, which has planPaste judge the whole
 * block before any change leaves this class. Change Cells and Fill Down take the selection as
 * records' cells from selectedCells instead. Every change list ends in push, the one place that
 * hands changes to the document. The selection statistics run apart from this, on the event loop,
 * once start has connected them.
 */
#include "views/selectioncommands.h"

#include "views/changecellsdialog.h"
#include "views/changepreviewdialog.h"
#include "views/dvklumview.h"
#include "views/pastereason.h"
#include "views/recordcells.h"
#include "views/recorddocument.h"
#include "views/shownrecords.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportmodel.h"

#include "dataset/cellrules.h"
#include "dataset/filldown.h"
#include "dataset/spreadsheettext.h"
#include "dataset/recordlist.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

CSelectionCommands::CSelectionCommands(CDvklumView& view, const RecordList& records, const RecordCells& cells,
                                       ColumnSet columns)
    : view_(view), records_(records), cells_(cells), columns_(std::move(columns))
{
}

void CSelectionCommands::start()
{
    started_ = true;
    // The control and its selection model must exist by now, as neither is checked. A click may
    // raise both signals; updateStatistics merges them into one computation.
    const QItemSelectionModel* selection = view_.GetReportCtrl()->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &CSelectionCommands::updateStatistics);
    connect(selection, &QItemSelectionModel::currentChanged, this, &CSelectionCommands::updateStatistics);
}

bool CSelectionCommands::copySelection(QString& text) const
{
    const CReportCtrl* ctrl = view_.GetReportCtrl();
    if (!ctrl)
        return false;
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl->getSelection(rows, columns);
    // text is left untouched here, so OnEditCopy keeps what the clipboard already holds.
    if (rows.empty() || columns.empty())
        return false;
    // Tab and line feed are the same bytes in code page 1251: the block is decoded at once.
    QByteArray bytes;
    // Only a first reservation: 3 rows of 2 columns reserve 54 bytes, and longer cells just make
    // the array grow.
    bytes.reserve(qsizetype(rows.size() * columns.size() * 9));
    char cell[CReportModel::maxCellText + 1];
    // A hexadecimal cell carries its prefix, which keeps a spreadsheet from reading 00000303
    // as the number 303.
    std::vector<bool> hex;
    // Asked once for each column, not for each cell; hex[i] belongs to columns[i].
    for (const int column : columns)
        hex.push_back(columns_.isHex(cellOfColumn(column)));
    for (const int row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                bytes.append('\t');
            if (hex[i])
                bytes.append(hexPrefix);
            // The returned length bounds the append, since the buffer is reused and may still hold
            // the tail of a longer cell before.
            bytes.append(cell, ctrl->GetCellText(row, columns[i], cell, sizeof cell));
        }
        // The last row ends in a line feed too: two rows of two cells give "a\tb\nc\td\n".
        bytes.append('\n');
    }
    text = decodeCp1251(bytes);
    return true;
}

bool CSelectionCommands::pasteText(const QString& text, QString& reason)
{
    // The block is parsed from a view of these bytes, so they stay in a local that lives until
    // pasteBlock has returned.
    const QByteArray utf8 = text.toUtf8();
    return pasteBlock(parseCellBlock(std::string_view(utf8.constData(), std::size_t(utf8.size()))),
                      CellsAction::Paste, reason);
}

bool CSelectionCommands::setSelectedCells(const QByteArray& text, QString& reason)
{
    // The text goes into every selected cell as a paste of one value does.
    const QByteArray utf8 = decodeCp1251(text).toUtf8();
    if (!pasteBlock({{std::string_view(utf8.constData(), std::size_t(utf8.size()))}}, CellsAction::Set, reason))
        return false;
    // The "Pasted ..." text that pasteBlock left in reason is not passed on; the empty text tells
    // of success without a message.
    emit accepted(QString());
    return true;
}

bool CSelectionCommands::pasteBlock(const std::vector<CellRow>& block, CellsAction action, QString& reason)
{
    CReportCtrl* ctrl = view_.GetReportCtrl();
    int focusRow = 0;
    int focusColumn = 0;
    if (!ctrl || !view_.recordDocument() || !ctrl->getFocusCell(focusRow, focusColumn)) {
        reason = tr("Nothing pasted: choose the cell to paste at first");
        return false;
    }
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl->getSelection(rows, columns);
    // The target's rows are grid rows, while its columns are already translated to record cells.
    // grid.rows below leads from a grid row to the list: with a sort or filter, row 0 may be list
    // position 5.
    PasteTarget target;
    target.row = std::size_t(focusRow);
    target.cell = cellOfColumn(focusColumn);
    target.rows.assign(rows.begin(), rows.end());
    for (const int column : columns)
        target.cells.push_back(cellOfColumn(column));
    PasteGrid grid;
    grid.kind = columns_.kind;
    grid.list = &records_;
    grid.rows = shownRecords(*ctrl, records_);
    const std::vector<int> displayed = ctrl->getDisplayedColumns();
    // columns and captions are filled in step, in the order shown, so one index serves both.
    for (const int column : displayed) {
        grid.columns.push_back(cellOfColumn(column));
        grid.captions.push_back(view_.caption(column).toStdString());
    }
    grid.hex = cells_.hex();
    PastePlan plan = planPaste(block, target, grid);
    // A problem in the plan returns before push, so a block is taken whole or not at all.
    if (plan.problem != PasteProblem::None) {
        reason = pasteRefusal(plan, block, grid, [this](RecordCell cell) { return view_.caption(columnOfCell(cell)); });
        return false;
    }
    // A paste of several rows shows what it changes first, as an import does.
    if (action == CellsAction::Paste && plan.lines > 1 && !plan.changes.empty()) {
        CChangePreviewDialog preview(cellsAction(action, plan.changes.size()), tr("&Paste"), plan.changes,
                                     view_.recordDocument()->dataSet(), {columns_}, &view_);
        // Cancelling returns true, so OnEditPaste tells it through accepted and not as a refusal.
        // The plan's changes are still whole here; they are moved out only by the push below.
        if (preview.exec() != QDialog::Accepted) {
            reason = tr("Nothing pasted");
            return true;
        }
    }
    // Values that are there already change nothing: no command, the document stays as it was.
    push(action, std::move(plan.changes));
    // Only plan.changes was moved from, so the plan's rows and cells can still be read. The
    // selection moves to the pasted block even when no value differed, and the count told is of
    // these rows, not of changed cells.
    rows.assign(plan.rows.begin(), plan.rows.end());
    columns.clear();
    for (const RecordCell cell : plan.cells)
        columns.push_back(columnOfCell(cell));
    ctrl->selectCells(std::move(rows), std::move(columns));
    reason = pastedText(plan.rows.size(), plan.byId);
    return true;
}

QString CSelectionCommands::pastedText(std::size_t count, bool byId)
{
    // tr takes its count as an int, so a larger size is held at INT_MAX. Singular and plural are
    // separate source texts because, with no translation loaded, Qt only puts the number in place
    // of %n.
    const int rows = int(std::min<std::size_t>(count, INT_MAX));
    if (byId)
        return rows == 1 ? tr("Pasted %n row by ID", nullptr, rows) : tr("Pasted %n rows by ID", nullptr, rows);
    return rows == 1 ? tr("Pasted %n row by position", nullptr, rows) : tr("Pasted %n rows by position", nullptr, rows);
}

void CSelectionCommands::OnEditChangeCells()
{
    CReportCtrl* ctrl = view_.GetReportCtrl();
    if (!started_ || !view_.recordDocument() || ctrl->model()->rowCount() == 0)
        return;
    // Each selected record is paired with each selected parameter cell, record by record: 4
    // records with the name and 2 parameter columns selected give 8 places.
    const SelectedCells selected = selectedCells(*ctrl, records_);
    std::vector<CellPlace> places;
    for (const uint32_t record : selected.records)
        for (const RecordCell cell : selected.cells)
            if (cell.isParameter())
                places.push_back({record, cell.number()});
    if (places.empty()) {
        emit refused(tr("Change Cells changes the selected cells of parameter columns: select some first"));
        return;
    }
    // Sent before the dialog opens, so it goes out even when the dialog is then cancelled.
    emit accepted(QString());
    CChangeCellsDialog dialog(columns_, records_, std::move(places), &view_);
    if (dialog.exec() == QDialog::Accepted)
        push(CellsAction::Change, dialog.takeChanges());
}

void CSelectionCommands::OnEditFillDown()
{
    CReportCtrl* ctrl = view_.GetReportCtrl();
    if (!started_ || !view_.recordDocument() || ctrl->model()->rowCount() == 0)
        return;
    // The records come in the order shown, so the top row on screen is the source even when its
    // list position is the higher one.
    const SelectedCells selected = selectedCells(*ctrl, records_);
    push(CellsAction::FillDown, fillDown(columns_.kind, records_, selected.records, selected.cells));
}

void CSelectionCommands::OnEditCopy()
{
    QString text;
    if (copySelection(text))
        QGuiApplication::clipboard()->setText(text);
}

void CSelectionCommands::OnEditPaste()
{
    QString reason;
    // Text that is empty or does not fit needs no check here: pasteText's result picks the signal,
    // and reason carries the words for either.
    if (pasteText(QGuiApplication::clipboard()->text(), reason))
        emit accepted(reason);
    else
        emit refused(reason);
}

QString CSelectionCommands::cellsAction(CellsAction action, std::size_t count)
{
    const int cells = int(std::min<std::size_t>(count, INT_MAX));
    const bool one = cells == 1;
    switch (action) {
    case CellsAction::Paste:
        return one ? tr("Paste %n Cell", nullptr, cells) : tr("Paste %n Cells", nullptr, cells);
    case CellsAction::Set:
        return one ? tr("Set %n Cell", nullptr, cells) : tr("Set %n Cells", nullptr, cells);
    case CellsAction::Change:
        return one ? tr("Change %n Cell", nullptr, cells) : tr("Change %n Cells", nullptr, cells);
    case CellsAction::FillDown:
        return one ? tr("Fill Down %n Cell", nullptr, cells) : tr("Fill Down %n Cells", nullptr, cells);
    }
    // Reached only by a value outside the enum, as the switch returns for each of the four.
    return {};
}

void CSelectionCommands::push(CellsAction action, std::vector<CellChange> changes)
{
    if (CRecordDocument* document = view_.recordDocument(); document && !changes.empty()) {
        // The name is built in a statement of its own because it needs the size of changes, which
        // the next line moves away.
        const QString text = cellsAction(action, changes.size());
        document->pushChanges(text, std::move(changes));
    }
}

void CSelectionCommands::updateStatistics()
{
    // Once for all the selection's changes of one pass of the event loop.
    if (std::exchange(statisticsPending_, true))
        return;
    // With this as context, Qt drops the call if the object is destroyed first. The flag is
    // cleared before the work, so a selection change during it schedules a new pass.
    QTimer::singleShot(0, this, [this] {
        statisticsPending_ = false;
        const CReportCtrl* ctrl = view_.GetReportCtrl();
        // The leading :: is needed, as the member of the same name hides the free function.
        const SelectionStatistics statistics = ::selectionStatistics(*ctrl, cells_.hex());
        QString text = statistics.count() >= 2 ? QString::fromStdString(statistics.text()) : QString();
        // Listeners hear only of a different text: going from one selected number to none keeps it
        // empty and sends nothing.
        if (text != statistics_) {
            statistics_ = std::move(text);
            emit selectionStatisticsChanged();
        }
    });
}
