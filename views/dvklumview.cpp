#include "views/dvklumview.h"

#include "views/findbar.h"
#include "views/recorddocument.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportformat.h"
#include "reportctrl/reportmodel.h"

#include "framework/ccreatecontext.h"
#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "framework/cwinapp.h"

#include "dataset/cellblock.h"
#include "dataset/cellrules.h"
#include "dataset/dataset.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <unordered_map>

namespace {
constexpr quint32 viewStyle = ReportStyleShowSelectionAlways |
                              ReportStyleHorizontalGrid | ReportStyleVerticalGrid |
                              ReportStyleCellFocus;
constexpr quint32 nameFormat = ReportFormatCaption | ReportFormatSortTip;
constexpr quint32 idFormat = nameFormat | ReportFormatRight | ReportFormatFitCaption |
                             ReportFormatNoFocus;
constexpr quint32 parameterFormat = nameFormat | ReportFormatRight;

vString sectionName(uint32_t number)
{
    vString name;
    format(name, "Parameter%u", number);
    return name;
}
}

CDvklumView::CDvklumView(RecordKind kind)
    : kind_(kind), settings(kindFacts(kind).settingsFile), records(&theDataSet->list(kind)),
      parameterCount_(uint32_t(parameterCount(kind))),
      layoutKey(QStringLiteral("Columns/") + QString::fromLatin1(kindFacts(kind).name))
{
    onCommand(ID_EDIT_FIND, [this] { OnEditFind(); });
    onCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    onCommand(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    // Both need a cell to start from; what the clipboard holds is looked at when pasting.
    const auto hasRows = [this](CCmdUI& ui) {
        ui.Enable(GetReportCtrl() && GetReportCtrl()->model()->rowCount() > 0);
    };
    onUpdateCommandUI(ID_EDIT_COPY, hasRows);
    onUpdateCommandUI(ID_EDIT_PASTE, hasRows);
}

void CDvklumView::saveLayout() const
{
    CWinApp* app = CWinApp::instance();
    if (!app || !app->settings() || !GetReportCtrl())
        return;
    const QString layout = GetReportCtrl()->SaveColumnLayout();
    if (layout.isEmpty())
        app->settings()->remove(layoutKey);
    else
        app->settings()->setValue(layoutKey, layout);
}

void CDvklumView::resetColumns()
{
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->ResetColumnLayout();
}

CDvklumView::~CDvklumView()
{
    // The control, a child widget, goes after the cells it asks for texts.
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->SetSource(nullptr);
}

bool CDvklumView::Create(quint32 style, QWidget* parent, uint32_t, CCreateContext* context)
{
    setParent(parent);
    SetViewStyle(style | viewStyle);
    if (context)
        context->attach(this);
    if (CRecordDocument* document = recordDocument())
        setMarks(&document->marks());
    return true;
}

void CDvklumView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    if (!initialized)
        defineColumns();
    fillRows();
}

void CDvklumView::OnUpdate(CView*, intptr_t hint, QObject* hintObject)
{
    if (hint == cellsChangedHint && hintObject)
        showChanges(*static_cast<const CellChangesHint*>(hintObject));
    else if (hint == marksChangedHint)
        redrawMarks();
    else
        fillRows();
}

void CDvklumView::CommitPendingEdit()
{
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->CommitEdit();
}

void CDvklumView::setMarks(const CellMarks* marks)
{
    cells.setMarks(marks);
    redrawMarks();
}

void CDvklumView::redrawMarks()
{
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->RedrawMarks();
}

void CDvklumView::defineColumns()
{
    CReportCtrl* ctrl = GetReportCtrl();
    std::vector<bool> hex(parameterCount_);
    for (uint32_t p = 0; p < parameterCount_; ++p)
        hex[p] = settings.getBool(sectionName(p + 1).text(), "Hex", false);
    cells.setHex(std::move(hex));
    ctrl->SetSource(&cells);
    ctrl->SetCompareFunction(&CDvklumView::compareRows, ctrl);
    const int nameColumn = columnOfCell(RecordCell::name());
    const int idColumn = columnOfCell(RecordCell::id());
    ctrl->DefineColumn(nameColumn, nameFormat, -1, "Name");
    ctrl->DefineColumn(idColumn, idFormat, -1, "  ID  ");
    // The row font: 14 pixels of character height, normal weight, of the fixed-pitch family.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::PreferQuality);
    ctrl->setFont(font);
    for (uint32_t p = 0; p < parameterCount_; ++p) {
        const vString section = sectionName(p + 1);
        const int column = columnOfCell(RecordCell::parameter(int32_t(p)));
        const int32_t width = settings.getInt(section.text(), "Width", -1);
        const vString caption = settings.getString(section.text(), "Name", section.text());
        ctrl->DefineColumn(column, width == -1 ? parameterFormat | ReportFormatFitCaption : parameterFormat,
                           -1, caption.text());
        if (width != -1)
            ctrl->SetColumnWidth(column, width);
        if (cells.isHex(p))
            ctrl->SetColumnTip(column, "Hexadecimal, typed without a prefix");
        if (settings.getBool(section.text(), "Show", true))
            ctrl->ShowColumn(column, column);
    }
    ctrl->ShowColumn(nameColumn, nameColumn);
    ctrl->ShowColumn(idColumn, idColumn);
    initialized = true;
    ctrl->GetHeader()->EnableTips(true);
    ctrl->SetFirstColumnExtra(50);
    // The names stay in view while the parameters scroll.
    ctrl->SetFrozenColumns(1);
    if (CWinApp* app = CWinApp::instance(); app && app->settings())
        ctrl->RestoreColumnLayout(app->settings()->value(layoutKey).toString());
}

QString CDvklumView::caption(int column) const
{
    return GetReportCtrl()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
}

void CDvklumView::fillRows()
{
    if (!initialized)
        return;
    CReportCtrl* ctrl = GetReportCtrl();
    // The cursor comes back where it was, on the first row's Name at the first fill.
    int cursorRow = 0;
    int cursorColumn = 0;
    if (!ctrl->GetFocusCell(cursorRow, cursorColumn))
        cursorRow = cursorColumn = 0;
    ctrl->RemoveAllRows();
    insertMatchingRows();
    const int rows = ctrl->model()->rowCount();
    if (rows > 0)
        ctrl->SetFocusCell(std::min(cursorRow, rows - 1), cursorColumn);
    // A load or Restore gives the keys back to the grid of the active tab.
    if (auto* frame = qobject_cast<CFrameWnd*>(window()); frame && frame->GetActiveView() == this)
        setFocus(Qt::OtherFocusReason);
}

void CDvklumView::insertMatchingRows()
{
    CReportCtrl* ctrl = GetReportCtrl();
    ctrl->RemoveAllRows();
    int row = 0;
    for (uint32_t i = 0; i < records->count(); ++i) {
        GameRecord* record = records->item(i);
        if (filter_.matches(*record))
            ctrl->InsertRow(row++, record);
    }
    showFilterCount();
}

void CDvklumView::SetFilterText(const QString& text)
{
    filterText_ = text;
    CReportCtrl* ctrl = GetReportCtrl();
    if (!initialized || !ctrl)
        return;
    QByteArray bytes;
    encodeCp1251(text, bytes);
    std::vector<bool> searched(parameterCount_);
    for (uint32_t p = 0; p < parameterCount_; ++p)
        searched[p] = !ctrl->isColumnHidden(columnOfCell(RecordCell::parameter(int32_t(p))));
    filter_ = RecordFilter(std::string_view(bytes.constData(), size_t(bytes.size())), cells.hex(),
                           std::move(searched));

    // The refill drops the sort and the cursor: both come back, the cursor on its record
    // when it is still shown, otherwise on the first row.
    int cursorRow = -1;
    int cursorColumn = 0;
    const void* record = ctrl->GetFocusCell(cursorRow, cursorColumn) ? ctrl->GetRowData(cursorRow) : nullptr;
    const int sortColumn = ctrl->GetSortColumn();
    const bool ascending = ctrl->IsSortAscending();
    insertMatchingRows();
    if (sortColumn >= 0)
        ctrl->SortRows(sortColumn, ascending);
    const int rows = ctrl->model()->rowCount();
    int row = 0;
    while (record && row < rows && ctrl->GetRowData(row) != record)
        ++row;
    if (rows > 0)
        ctrl->SetFocusCell(row < rows ? row : 0, cursorColumn);
}

void CDvklumView::OnEditFind()
{
    if (!initialized)
        return;
    if (!findBar_) {
        findBar_ = new CFindBar(this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, findBar_);
        connect(findBar_, &CFindBar::textEdited, this, &CDvklumView::SetFilterText);
        connect(findBar_, &CFindBar::closeRequested, this, &CDvklumView::closeFind);
        connect(findBar_, &CFindBar::toRows, this, [this] {
            CReportCtrl* ctrl = GetReportCtrl();
            if (ctrl->model()->rowCount() > 0)
                ctrl->SetFocusCell(0, 0);
            ctrl->setFocus(Qt::OtherFocusReason);
        });
    }
    findBar_->activate();
    showFilterCount();
}

void CDvklumView::closeFind()
{
    SetFilterText(QString());
    if (findBar_)
        findBar_->hide();
    GetReportCtrl()->setFocus(Qt::OtherFocusReason);
    tellStatus(QString());
}

void CDvklumView::showEvent(QShowEvent* event)
{
    CReportView::showEvent(event);
    showFilterCount();
}

void CDvklumView::hideEvent(QHideEvent* event)
{
    CReportView::hideEvent(event);
    if (!filter_.isEmpty())
        tellStatus(QString());
}

// "N of M records" in the status bar while a filter is set.
void CDvklumView::showFilterCount()
{
    if (filter_.isEmpty() || !isVisible())
        return;
    const QLocale locale;
    tellStatus(QStringLiteral("%1 of %2 records")
                   .arg(locale.toString(GetReportCtrl()->model()->rowCount()), locale.toString(records->count())));
}

int CDvklumView::compareRows(int row1, int column1, int row2, int column2, void* user)
{
    const auto* ctrl = static_cast<const CReportCtrl*>(user);
    const auto* first = static_cast<const GameRecord*>(ctrl->GetRowData(row1));
    const auto* second = static_cast<const GameRecord*>(ctrl->GetRowData(row2));
    if (!first || !second)
        return first ? 1 : (second ? -1 : 0);
    return RecordCells::compare(*first, cellOfColumn(column1), *second, cellOfColumn(column2));
}

void CDvklumView::OnEditRefused(const ReportEditInfo& info)
{
    tellRule(info.column);
}

void CDvklumView::refuse(ReportEditInfo& info)
{
    QApplication::beep();
    info.refused = true;
    tellRule(info.column);
}

void CDvklumView::tellRule(int column)
{
    const RecordCell cell = cellOfColumn(column);
    if (cell.isId())
        return;
    const QString rule = QString::fromLatin1(cell.isName() ? nameRule() : parameterRule(isHex(cell)));
    const QString caption = GetReportCtrl()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    tellStatus(caption + QStringLiteral(" takes ") + rule);
    refusalShown = true;
}

void CDvklumView::endRefusal()
{
    if (std::exchange(refusalShown, false))
        tellStatus(QString());
}

void CDvklumView::tellStatus(const QString& text)
{
    if (auto* frame = qobject_cast<CFrameWnd*>(window()))
        frame->SetMessageText(text);
}

int CDvklumView::OnBeginEdit(ReportEditInfo& info)
{
    return cellOfColumn(info.column).isId() ? 1 : 0;
}

int CDvklumView::OnEndEdit(ReportEditInfo& info)
{
    // Esc cancels: the record and the cell stay as they were.
    if (info.key == ReportKeyEscape)
        return 1;
    const auto* r = static_cast<const GameRecord*>(info.rowData);
    if (!r)
        return 1;
    const RecordCell cell = cellOfColumn(info.column);
    const CellEntry entry =
        info.textFits ? changeFromText(kind_, indexOf(*r), *r, cell,
                                       std::string_view(info.text.constData(), std::size_t(info.text.size())), isHex(cell))
                      : CellEntry{CellRefusal::OutsideCodePage, {}};
    if (entry.refusal != CellRefusal::None) {
        refuse(info);
        return 1;
    }
    endRefusal();
    // The control shows the cell from the record, which reveals a narrowing by setParameter.
    if (!showsAlready(*r, entry.change))
        push(QStringLiteral("Edit ") + caption(info.column), {entry.change});
    return 1;
}

CRecordDocument* CDvklumView::recordDocument() const
{
    return dynamic_cast<CRecordDocument*>(GetDocument());
}

bool CDvklumView::isHex(RecordCell cell) const
{
    return cell.isParameter() && cells.isHex(uint32_t(cell.number()));
}

uint32_t CDvklumView::indexOf(const GameRecord& record) const
{
    uint32_t index = 0;
    while (index < records->count() && records->item(index) != &record)
        ++index;
    return index;
}

std::vector<uint32_t> CDvklumView::shownRecords() const
{
    std::unordered_map<const GameRecord*, uint32_t> indexOf;
    indexOf.reserve(records->count());
    for (uint32_t i = 0; i < records->count(); ++i)
        indexOf.emplace(records->item(i), i);
    const CReportCtrl* ctrl = GetReportCtrl();
    std::vector<uint32_t> shown(std::size_t(ctrl->model()->rowCount()));
    for (std::size_t row = 0; row < shown.size(); ++row)
        shown[row] = indexOf.at(static_cast<const GameRecord*>(ctrl->GetRowData(int(row))));
    return shown;
}

void CDvklumView::push(const QString& text, std::vector<CellChange> changes)
{
    if (CRecordDocument* document = recordDocument())
        document->undoStack().push(new ChangeCellsCommand(*document, text, std::move(changes)));
}

void CDvklumView::showChanges(const CellChangesHint& hint)
{
    CReportCtrl* ctrl = GetReportCtrl();
    if (!initialized || std::none_of(hint.changes.begin(), hint.changes.end(),
                                     [this](const CellChange& change) { return change.kind == kind_; }))
        return;
    const int rowCount = ctrl->model()->rowCount();
    std::unordered_map<const void*, int> rowOf;
    rowOf.reserve(std::size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        rowOf.emplace(ctrl->GetRowData(row), row);
    std::vector<bool> changedRow(static_cast<std::size_t>(rowCount));
    std::vector<bool> changedColumn(std::size_t(columnOfCell(RecordCell::parameter(int32_t(parameterCount_)))));
    // A record's changes come one after another: its row is looked up once for them.
    uint32_t record = ~0u;
    int row = -1;
    for (const CellChange& change : hint.changes) {
        if (change.kind != kind_)
            continue;
        if (change.record != record) {
            record = change.record;
            const auto found = rowOf.find(records->item(record));
            row = found == rowOf.end() ? -1 : found->second;
        }
        if (row < 0)
            continue;
        const int column = columnOfCell(change.cell);
        ctrl->RedrawCell(row, column);
        changedRow[std::size_t(row)] = true;
        changedColumn[std::size_t(column)] = true;
    }
    if (!hint.select)
        return;
    std::vector<int> rows;
    for (int r = 0; r < rowCount; ++r)
        if (changedRow[std::size_t(r)])
            rows.push_back(r);
    std::vector<int> columns;
    for (std::size_t column = 0; column < changedColumn.size(); ++column)
        if (changedColumn[column])
            columns.push_back(int(column));
    ctrl->SelectCells(std::move(rows), std::move(columns));
    // The view of the first change comes to the front.
    if (hint.changes.front().kind != kind_)
        return;
    if (CWinApp* app = CWinApp::instance(); app && app->mainWindow())
        app->mainWindow()->ActivateView(this);
    ctrl->setFocus(Qt::OtherFocusReason);
}

bool CDvklumView::copySelection(QString& text) const
{
    const CReportCtrl* ctrl = GetReportCtrl();
    if (!ctrl)
        return false;
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl->GetSelection(rows, columns);
    if (rows.empty() || columns.empty())
        return false;
    // Tab and line feed are the same bytes in code page 1251: the block is decoded at once.
    QByteArray bytes;
    bytes.reserve(qsizetype(rows.size() * columns.size() * 9));
    char cell[CReportModel::maxCellText + 1];
    for (const int row : rows) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0)
                bytes.append('\t');
            bytes.append(cell, ctrl->GetCellText(row, columns[i], cell, sizeof cell));
        }
        bytes.append('\n');
    }
    text = decodeCp1251(bytes);
    return true;
}

bool CDvklumView::pasteText(const QString& text, QString& reason)
{
    CReportCtrl* ctrl = GetReportCtrl();
    int focusRow = 0;
    int focusColumn = 0;
    if (!ctrl || !recordDocument() || !ctrl->GetFocusCell(focusRow, focusColumn)) {
        reason = QStringLiteral("Nothing pasted: choose the cell to paste at first");
        return false;
    }
    const QByteArray utf8 = text.toUtf8();
    const std::vector<CellRow> block = parseCellBlock(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl->GetSelection(rows, columns);
    PasteTarget target;
    target.row = std::size_t(focusRow);
    target.cell = cellOfColumn(focusColumn);
    target.rows.assign(rows.begin(), rows.end());
    for (const int column : columns)
        target.cells.push_back(cellOfColumn(column));
    PasteGrid grid;
    grid.kind = kind_;
    grid.list = records;
    grid.rows = shownRecords();
    const std::vector<int> displayed = ctrl->GetDisplayedColumns();
    for (const int column : displayed)
        grid.columns.push_back(cellOfColumn(column));
    grid.hex = cells.hex();
    PastePlan plan = planPaste(block, target, grid);
    switch (plan.problem) {
    case PasteProblem::None:
        break;
    case PasteProblem::NoText:
        reason = QStringLiteral("Nothing pasted: the Clipboard holds no text");
        return false;
    case PasteProblem::RowsPastEnd:
        reason = QStringLiteral("Nothing pasted: the %1 rows from row %2 run past the last row, %3")
                     .arg(block.size()).arg(focusRow + 1).arg(grid.rows.size());
        return false;
    case PasteProblem::ColumnsPastEnd:
        reason = QStringLiteral("Nothing pasted: the %1 columns from %2 run past the last column, %3")
                     .arg(blockWidth(block)).arg(caption(focusColumn), caption(displayed.back()));
        return false;
    case PasteProblem::RefusedCell: {
        const QString column = caption(columnOfCell(plan.refusedCell));
        QByteArray captionBytes;
        encodeCp1251(column, captionBytes);
        const std::string why = refusalText(
            plan.refusal, std::string_view(captionBytes.constData(), std::size_t(captionBytes.size())),
            isHex(plan.refusedCell));
        reason = QStringLiteral("Nothing pasted: \"%1\" in row %2, %3: %4")
                     .arg(QString::fromStdString(plan.refusedText))
                     .arg(plan.refusedRow + 1)
                     .arg(column, decodeCp1251(QByteArrayView(why.data(), qsizetype(why.size()))));
        return false;
    }
    case PasteProblem::OnlyId:
        reason = QStringLiteral("Nothing pasted: the ID column is never changed");
        return false;
    }
    const QString action = plan.changes.size() == 1 ? QStringLiteral("Paste 1 Cell")
                                                    : QStringLiteral("Paste %1 Cells").arg(plan.changes.size());
    push(action, std::move(plan.changes));
    rows.assign(plan.rows.begin(), plan.rows.end());
    columns.clear();
    for (const RecordCell cell : plan.cells)
        columns.push_back(columnOfCell(cell));
    ctrl->SelectCells(std::move(rows), std::move(columns));
    return true;
}

void CDvklumView::OnEditCopy()
{
    QString text;
    if (copySelection(text))
        QGuiApplication::clipboard()->setText(text);
}

void CDvklumView::OnEditPaste()
{
    QString reason;
    if (!pasteText(QGuiApplication::clipboard()->text(), reason)) {
        QApplication::beep();
        tellStatus(reason);
        refusalShown = true;
        return;
    }
    endRefusal();
}
