#include "views/dvklumview.h"

#include "framework/ccreatecontext.h"
#include "framework/cdocument.h"
#include "dataset/cellmarks.h"
#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "reportctrl/cp1251.h"
#include "framework/cwinapp.h"
#include "views/findbar.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportformat.h"
#include "reportctrl/reportmodel.h"

#include "dataset/cellblock.h"
#include "dataset/cellchange.h"
#include "dataset/dataset.h"
#include "dataset/parametertext.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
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

// Every byte the name holds, those after a zero byte included, so that undo gives them back.
std::string storedName(const GameRecord& r)
{
    return std::string(r.name.text(), r.name.storedLength());
}

vString sectionName(uint32_t number)
{
    vString name;
    format(name, "Parameter%u", number);
    return name;
}
}

CDvklumView::CDvklumView(const char* settingsName, RecordList* records, uint32_t columnCount)
    : settings(settingsName), records(records), columnCount(columnCount),
      layoutKey(QStringLiteral("Columns/") + QString::fromLatin1(settingsName).section(QLatin1Char('.'), 0, 0))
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
    return true;
}

void CDvklumView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    if (!initialized)
        defineColumns();
    fillRows();
}

void CDvklumView::OnUpdate(CView*, intptr_t, QObject*)
{
    fillRows();
}

void CDvklumView::CommitPendingEdit()
{
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->CommitEdit();
}

void CDvklumView::setMarks(CellMarks* marks)
{
    this->marks = marks;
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
    std::vector<bool> hex(columnCount - 1);
    for (uint32_t p = 0; p + 1 < columnCount; ++p)
        hex[p] = settings.getBool(sectionName(p + 1).text(), "Hex", false);
    cells.setHex(std::move(hex));
    ctrl->SetSource(&cells);
    ctrl->SetCompareFunction(&CDvklumView::compareRows, ctrl);
    ctrl->DefineColumn(0, nameFormat, -1, "Name");
    ctrl->DefineColumn(1, idFormat, -1, "  ID  ");
    // The row font: 14 pixels of character height, normal weight, of the fixed-pitch family.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::PreferQuality);
    ctrl->setFont(font);
    for (uint32_t n = 1; n < columnCount; ++n) {
        const vString section = sectionName(n);
        const int column = int(n) + 1;
        const int32_t width = settings.getInt(section.text(), "Width", -1);
        const vString caption = settings.getString(section.text(), "Name", section.text());
        ctrl->DefineColumn(column, width == -1 ? parameterFormat | ReportFormatFitCaption : parameterFormat,
                           -1, caption.text());
        if (width != -1)
            ctrl->SetColumnWidth(column, width);
        if (cells.isHex(n - 1))
            ctrl->SetColumnTip(column, "Hexadecimal, typed without a prefix");
        if (settings.getBool(section.text(), "Show", true))
            ctrl->ShowColumn(column, column);
    }
    ctrl->ShowColumn(0, 0);
    ctrl->ShowColumn(1, 1);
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
    std::vector<bool> searched(columnCount - 1);
    for (uint32_t p = 0; p + 1 < columnCount; ++p)
        searched[p] = !ctrl->isColumnHidden(int(p) + 2);
    std::vector<bool> hex(columnCount - 1);
    for (uint32_t p = 0; p + 1 < columnCount; ++p)
        hex[p] = cells.isHex(p);
    filter_ = RecordFilter(std::string_view(bytes.constData(), size_t(bytes.size())), std::move(hex),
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
    return RecordCells::compare(*first, column1, *second, column2);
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
    QString rule;
    if (column == 0) {
        rule = QString::fromLatin1(nameRule());
    } else if (column >= 2) {
        rule = QString::fromLatin1(parameterRule(cells.isHex(uint32_t(column - 2))));
    } else {
        return;
    }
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
    return info.column == 1 ? 1 : 0;
}

int CDvklumView::OnEndEdit(ReportEditInfo& info)
{
    // Esc cancels: the record and the cell stay as they were.
    if (info.key == ReportKeyEscape)
        return 1;
    auto* r = static_cast<GameRecord*>(info.rowData);
    if (!r)
        return 1;
    if (!info.textFits) {
        refuse(info);
        return 1;
    }
    CellEdit change{r, info.column, 0, 1};
    std::vector<std::string> names;
    if (info.column == 0) {
        if (std::strcmp(r->name.text(), info.text.constData()) == 0)
            return 1;
        names = {storedName(*r), info.text.toStdString()};
    } else {
        const int32_t p = info.column - 2;
        if (!scanParameter(info.text.constData(), cells.isHex(uint32_t(p)), change.after)) {
            refuse(info);
            return 1;
        }
        if (change.after == r->getParameter(p)) {
            endRefusal();
            return 1;
        }
        change.before = r->heldParameter(p);
    }
    endRefusal();
    // The control shows the cell from the record, which reveals a narrowing by setParameter.
    push(QStringLiteral("Edit ") + caption(info.column), {change}, std::move(names));
    return 1;
}

void CDvklumView::addChanges(const std::vector<CellChange>& changes, DataSet& data, QUndoCommand* parent)
{
    std::vector<CellEdit> edits;
    std::vector<std::string> names;
    for (const CellChange& change : changes) {
        if (&data.list(change.kind) != records || change.cell == CellChange::idCell)
            continue;
        GameRecord* r = records->item(change.record);
        if (change.cell == CellChange::nameCell) {
            edits.push_back({r, 0, uint32_t(names.size()), uint32_t(names.size() + 1)});
            names.push_back(storedName(*r));
            names.push_back(change.nameAfter);
        } else {
            edits.push_back({r, change.cell + 2, r->heldParameter(change.cell), change.after});
        }
    }
    if (!edits.empty())
        new ChangeCellsCommand(this, parent->text(), std::move(edits), std::move(names), parent);
}

void CDvklumView::push(const QString& text, std::vector<CellEdit> changes, std::vector<std::string> names)
{
    auto* command = new ChangeCellsCommand(this, text, std::move(changes), std::move(names));
    if (CDocument* document = GetDocument()) {
        document->undoStack().push(command);
        return;
    }
    command->redo();
    delete command;
}

void CDvklumView::noteChanges(const std::vector<CellEdit>& changes)
{
    if (!marks)
        return;
    const GameRecord* record = nullptr;
    for (const CellEdit& change : changes)
        if (std::exchange(record, change.record) != change.record)
            marks->noteChange(*change.record);
}

void CDvklumView::showChanges(const std::vector<CellEdit>& changes, bool select)
{
    CReportCtrl* ctrl = GetReportCtrl();
    const int rowCount = ctrl->model()->rowCount();
    std::unordered_map<const void*, int> rowOf;
    rowOf.reserve(std::size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        rowOf.emplace(ctrl->GetRowData(row), row);
    std::vector<bool> changedRow(static_cast<std::size_t>(rowCount));
    std::vector<bool> changedColumn(columnCount + 1);
    // A record's changes come one after another: its row is looked up once for them.
    const GameRecord* record = nullptr;
    int row = -1;
    for (const CellEdit& change : changes) {
        if (change.record != record) {
            record = change.record;
            const auto found = rowOf.find(record);
            row = found == rowOf.end() ? -1 : found->second;
        }
        if (row < 0)
            continue;
        ctrl->RedrawCell(row, change.column);
        changedRow[std::size_t(row)] = true;
        changedColumn[std::size_t(change.column)] = true;
    }
    if (!select)
        return;
    std::vector<int> rows;
    for (int r = 0; r < rowCount; ++r)
        if (changedRow[std::size_t(r)])
            rows.push_back(r);
    std::vector<int> columns;
    for (int column = 0; column <= int(columnCount); ++column)
        if (changedColumn[std::size_t(column)])
            columns.push_back(column);
    if (CWinApp* app = CWinApp::instance(); app && app->mainWindow())
        app->mainWindow()->ActivateView(this);
    ctrl->SelectCells(std::move(rows), std::move(columns));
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
    if (!ctrl || !ctrl->GetFocusCell(focusRow, focusColumn)) {
        reason = QStringLiteral("Nothing pasted: choose the cell to paste at first");
        return false;
    }
    const QByteArray utf8 = text.toUtf8();
    const std::vector<CellRow> block = parseCellBlock(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (block.empty()) {
        reason = QStringLiteral("Nothing pasted: the Clipboard holds no text");
        return false;
    }
    const std::size_t width = blockWidth(block);
    std::vector<int> rows;
    std::vector<int> columns;
    ctrl->GetSelection(rows, columns);
    // One value fills a larger selection; otherwise the block goes right and down from the cursor.
    const bool fill = block.size() == 1 && width == 1 && rows.size() * columns.size() > 1;
    if (!fill) {
        const int rowCount = ctrl->model()->rowCount();
        if (std::size_t(rowCount - focusRow) < block.size()) {
            reason = QStringLiteral("Nothing pasted: the %1 rows from row %2 run past the last row, %3")
                         .arg(block.size()).arg(focusRow + 1).arg(rowCount);
            return false;
        }
        const std::vector<int> displayed = ctrl->GetDisplayedColumns();
        const auto first = std::find(displayed.begin(), displayed.end(), focusColumn);
        if (std::size_t(displayed.end() - first) < width) {
            reason = QStringLiteral("Nothing pasted: the %1 columns from %2 run past the last column, %3")
                         .arg(width).arg(caption(focusColumn), caption(displayed.back()));
            return false;
        }
        rows.resize(block.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = focusRow + int(i);
        columns.assign(first, first + std::ptrdiff_t(width));
    }
    std::vector<CellEdit> changes;
    std::vector<std::string> names;
    changes.reserve(rows.size() * columns.size());
    QByteArray name;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* r = static_cast<GameRecord*>(ctrl->GetRowData(rows[i]));
        for (std::size_t j = 0; j < columns.size(); ++j) {
            const int column = columns[j];
            // The ID is the record's identity, never a value to change.
            if (column == 1)
                continue;
            const CellRow& line = block[fill ? 0 : i];
            const std::string_view value = fill ? line[0] : j < line.size() ? line[j] : std::string_view();
            CellEdit change{r, column, 0, 0};
            CellRefusal refusal = CellRefusal::None;
            bool isHex = false;
            if (column == 0) {
                if (!encodeCp1251(QString::fromUtf8(value.data(), qsizetype(value.size())), name))
                    refusal = CellRefusal::OutsideCodePage;
                else
                    refusal = checkNameText(std::string_view(name.constData(), std::size_t(name.size())));
                change.before = uint32_t(names.size());
                change.after = change.before + 1;
                names.push_back(storedName(*r));
                names.emplace_back(name.constData(), std::size_t(name.size()));
            } else {
                isHex = cells.isHex(uint32_t(column - 2));
                refusal = checkParameterText(value, isHex, change.after);
                change.before = r->heldParameter(column - 2);
            }
            if (refusal != CellRefusal::None) {
                QByteArray captionBytes;
                encodeCp1251(caption(column), captionBytes);
                const std::string why = refusalText(refusal, std::string_view(captionBytes.constData(),
                                                                              std::size_t(captionBytes.size())), isHex);
                reason = QStringLiteral("Nothing pasted: \"%1\" in row %2, %3: %4")
                             .arg(QString::fromUtf8(value.data(), qsizetype(value.size())))
                             .arg(rows[i] + 1)
                             .arg(caption(column), decodeCp1251(QByteArrayView(why.data(), qsizetype(why.size()))));
                return false;
            }
            changes.push_back(change);
        }
    }
    if (changes.empty()) {
        reason = QStringLiteral("Nothing pasted: the ID column is never changed");
        return false;
    }
    const QString action = changes.size() == 1 ? QStringLiteral("Paste 1 Cell")
                                             : QStringLiteral("Paste %1 Cells").arg(changes.size());
    push(action, std::move(changes), std::move(names));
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
