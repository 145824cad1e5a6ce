/*
 * Shows the records of one kind as a grid and turns the user's edits into changes of the document.
 * OnInitialUpdate defines the columns, or redefines them when another game folder was opened, and
 * fills the rows through the finder. An accepted edit is not written to the record here but pushed
 * to the document as a CellChange; OnUpdate shows changes from the hint it is given. Until
 * defineColumns has set initialized, filling rows, showing changes and saving the layout do
 * nothing. The finder and the selection commands are given the columns too, and again when the
 * game changes.
 */
#include "views/dvklumview.h"

#include "views/columnlayouts.h"
#include "views/recorddocument.h"
#include "views/shownrecords.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportformat.h"
#include "reportctrl/reportmodel.h"

#include "framework/ccreatecontext.h"
#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "framework/cwinapp.h"

#include "dataset/cellrules.h"
#include "dataset/dataset.h"
#include "vLib/vprogdir.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QSettings>

#include <algorithm>
#include <string>
#include <utility>

namespace {
constexpr quint32 viewStyle = ReportStyleShowSelectionAlways |
                              ReportStyleHorizontalGrid | ReportStyleVerticalGrid |
                              ReportStyleCellFocus;
constexpr quint32 nameFormat = ReportFormatCaption | ReportFormatSortTip;
constexpr quint32 idFormat = nameFormat | ReportFormatRight | ReportFormatNumber | ReportFormatFitCaption |
                             ReportFormatNoFocus;
constexpr quint32 parameterFormat = nameFormat | ReportFormatRight | ReportFormatNumber;

// The game folder now open: the program's folder stands for it.
QString gameFolder()
{
    return QString::fromUtf8(programDirectory().text());
}

// A text of the view in the code page the control takes its captions and tips in.
QByteArray cp1251Text(const QString& text)
{
    QByteArray bytes;
    encodeCp1251(text, bytes);
    return bytes;
}
}

QString CDvklumView::kindCaption(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Weapon:
        return tr("Weapon");
    case RecordKind::Ammo:
        return tr("Ammo");
    case RecordKind::Unit:
        return tr("Unit");
    case RecordKind::Stuff:
        return tr("Stuff");
    }
    return {};
}

CDvklumView::CDvklumView(RecordKind kind)
    : recordKind(kind), parameterColumns(readKindColumns(kind)), records(&theDataSet->list(kind)),
      finder(*this, *records, ColumnSet::of(kind, parameterColumns)),
      commands(*this, *records, cells, ColumnSet::of(kind, parameterColumns))
{
    onCommand(ID_EDIT_FIND, [this] { OnEditFind(); });
    connect(&finder, &CRecordFinder::status, this, &CDvklumView::tellStatus);
    onCommand(ID_EDIT_COPY, [this] { commands.OnEditCopy(); });
    onCommand(ID_EDIT_PASTE, [this] { commands.OnEditPaste(); });
    connect(&commands, &CSelectionCommands::refused, this, &CDvklumView::refuseCommand);
    connect(&commands, &CSelectionCommands::accepted, this, &CDvklumView::endRefusal);
    // Both need a cell to start from; what the clipboard holds is looked at when pasting.
    const auto hasRows = [this](CCmdUI& ui) {
        ui.Enable(GetReportCtrl() && GetReportCtrl()->model()->rowCount() > 0);
    };
    onUpdateCommandUI(ID_EDIT_COPY, hasRows);
    onUpdateCommandUI(ID_EDIT_PASTE, hasRows);
}

// Saved under layoutFolder, the folder the layout was restored for, not gameFolder(), which may
// name the next game already.
void CDvklumView::saveLayout() const
{
    CWinApp* app = CWinApp::instance();
    if (initialized && app && app->settings())
        keepColumnLayout(*app->settings(), layoutFolder, recordKind, GetReportCtrl()->saveColumnLayout());
}

// Notes the folder first, as saveLayout and the folder check in OnInitialUpdate go by it; it is
// noted even when there are no settings to read.
void CDvklumView::restoreLayout()
{
    layoutFolder = gameFolder();
    if (CWinApp* app = CWinApp::instance(); app && app->settings())
        GetReportCtrl()->restoreColumnLayout(keptColumnLayout(*app->settings(), layoutFolder, recordKind));
}

void CDvklumView::resetColumns()
{
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->resetColumnLayout();
}

CDvklumView::~CDvklumView()
{
    // The control, a child widget, goes after the cells it asks for texts.
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->setSource(nullptr);
}

bool CDvklumView::Create(quint32 style, QWidget* parent, uint32_t, CCreateContext* context)
{
    setParent(parent);
    setViewStyle(style | viewStyle);
    if (context)
        context->attach(this);
    // Looked up after the attach; a view whose document is no CRecordDocument goes without marks.
    if (CRecordDocument* document = recordDocument())
        setMarks(&document->marks());
    return true;
}

void CDvklumView::OnInitialUpdate()
{
    CReportView::OnInitialUpdate();
    if (!initialized) {
        defineColumns();
    } else if (gameFolder() != layoutFolder) {
        // Another game folder was opened: its settings file and its layout. The rows still
        // point at the records of the game left, and go first.
        GetReportCtrl()->RemoveAllRows();
        // Has to come before restoreLayout, which sets layoutFolder to the new game: the present
        // layout belongs to the folder left.
        saveLayout();
        // The layout of the game left is dropped before the new columns are defined and their own
        // kept layout goes over them.
        GetReportCtrl()->resetColumnLayout();
        parameterColumns = readKindColumns(recordKind);
        defineParameterColumns();
        restoreLayout();
        // The finder and the commands got their column set in the constructor, and would go on
        // with the old captions and bases.
        const ColumnSet columns = ColumnSet::of(recordKind, parameterColumns);
        finder.setColumns(columns);
        commands.setColumns(columns);
    }
    fillRows();
}

void CDvklumView::OnUpdate(CView*, intptr_t hint, QObject* hintObject)
{
    // The hint number alone vouches for the type of hintObject, so the cast holds only if the
    // sender passes a CellChangesHint with cellsChangedHint. Without an object the rows are filled
    // anew.
    if (hint == cellsChangedHint && hintObject)
        showChanges(*static_cast<const CellChangesHint*>(hintObject));
    else if (hint == marksChangedHint)
        redrawMarks();
    else
        fillRows();
}

bool CDvklumView::CommitPendingEdit()
{
    // Without a control there is no open editor, so nothing holds the caller up.
    CReportCtrl* ctrl = GetReportCtrl();
    return !ctrl || ctrl->commitEdit();
}

void CDvklumView::setMarks(const CellMarks* marks)
{
    cells.setMarks(marks);
    redrawMarks();
}

void CDvklumView::redrawMarks()
{
    if (CReportCtrl* ctrl = GetReportCtrl())
        ctrl->redrawMarks();
}

// Run once per view, guarded by initialized. The source is set first and the kept layout restored
// last, as it applies to columns that have to be defined by then.
void CDvklumView::defineColumns()
{
    CReportCtrl* ctrl = GetReportCtrl();
    ctrl->setSource(&cells);
    ctrl->SetCompareFunction(&RecordCells::compareRows, ctrl);
    const int nameColumn = columnOfCell(RecordCell::name());
    const int idColumn = columnOfCell(RecordCell::id());
    ctrl->DefineColumn(nameColumn, nameFormat, -1, cp1251Text(tr("Name")).constData());
    ctrl->DefineColumn(idColumn, idFormat, -1, cp1251Text(tr("  ID  ")).constData());
    // The row font: 14 pixels of character height, normal weight, of the platform's fixed-pitch
    // family, then of Courier New, which every Windows has; asked for as fixed-pitch, so that a
    // fallback is fixed-pitch too.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({font.family(), QStringLiteral("Courier New")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setStyleStrategy(QFont::PreferQuality);
    ctrl->setFont(font);
    defineParameterColumns();
    ctrl->ShowColumn(nameColumn, nameColumn);
    ctrl->ShowColumn(idColumn, idColumn);
    ctrl->setAccessibleName(tr("%1 records").arg(kindCaption(recordKind)));
    ctrl->setRowNameColumn(nameColumn);
    initialized = true;
    finder.start();
    commands.start();
    ctrl->GetHeader()->EnableTips(true);
    ctrl->SetFirstColumnExtra(50);
    // The names stay in view while the parameters scroll.
    ctrl->setFrozenColumns(1);
    restoreLayout();
}

// Serves the first definition and a change of game alike; it reads parameterColumns, which the
// caller has to bring up to date first.
void CDvklumView::defineParameterColumns()
{
    CReportCtrl* ctrl = GetReportCtrl();
    std::vector<bool> hex;
    for (std::size_t p = 0; p < parameterColumns.size(); ++p) {
        const ParameterColumn& settings = parameterColumns[p];
        const int column = columnOfCell(RecordCell::parameter(int32_t(p)));
        // A width of -1 means that the settings give none: the column then fits its caption, and
        // SetColumnWidth is skipped below.
        ctrl->DefineColumn(column, settings.width == -1 ? parameterFormat | ReportFormatFitCaption : parameterFormat,
                           -1, settings.caption.c_str());
        if (settings.width != -1)
            ctrl->SetColumnWidth(column, settings.width);
        ctrl->setColumnTip(column, settings.hex ? cp1251Text(tr("Hexadecimal, typed with or without 0x, copied with it")).constData()
                                                : nullptr);
        // A width the user gave a decimal column does not hold for its hexadecimal texts.
        ctrl->setColumnTag(column, settings.hex ? 16 : 10);
        if (settings.shown)
            ctrl->ShowColumn(column, column);
        hex.push_back(settings.hex);
    }
    cells.setHex(std::move(hex));
}

// Trimmed because a caption can carry blanks around it: "  ID  " gives "ID".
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
    if (!ctrl->getFocusCell(cursorRow, cursorColumn))
        cursorRow = cursorColumn = 0;
    finder.insertMatchingRows();
    // The ID column fits the most digits an ID has, so that no ID shows as overflowing.
    uint32_t widest = 0;
    // The largest number has the most digits: of 7, 42 and 4711 the text "4711" sets the width.
    // All records count, not just those matching the filter; with none the text is "0".
    for (uint32_t i = 0; i < records->count(); ++i)
        widest = std::max(widest, records->item(i)->id);
    ctrl->fitColumnToText(columnOfCell(RecordCell::id()), std::to_string(widest).c_str());
    // The cursor's row may be gone: from row 20 with 5 rows left it goes to row 4, the last; an
    // empty grid gets no cursor.
    const int rows = ctrl->model()->rowCount();
    if (rows > 0)
        ctrl->setFocusCell(std::min(cursorRow, rows - 1), cursorColumn);
    // A load or Restore gives the keys back to the grid of the active tab.
    if (auto* frame = qobject_cast<CFrameWnd*>(window()); frame && frame->GetActiveView() == this)
        setFocus(Qt::OtherFocusReason);
}

void CDvklumView::setFilterText(const QString& text)
{
    finder.setText(text);
}

void CDvklumView::OnEditFind()
{
    finder.open();
}

void CDvklumView::showEvent(QShowEvent* event)
{
    CReportView::showEvent(event);
    finder.showCount();
}

void CDvklumView::hideEvent(QHideEvent* event)
{
    CReportView::hideEvent(event);
    finder.hideCount();
}

void CDvklumView::OnEditRefused(const ReportEditInfo& info)
{
    tellRule(info, {});
}

// Beeps and answers through info, while tellRule writes its text to the frame; both take the
// wording from ruleText.
void CDvklumView::refuse(ReportEditInfo& info, const CellEntry& entry)
{
    QApplication::beep();
    info.refused = true;
    info.reason = ruleText(info, entry);
}

void CDvklumView::tellRule(const ReportEditInfo& info, const CellEntry& entry)
{
    // IDs are singled out in OnBeginEdit too, so there is no typing rule to tell.
    if (cellOfColumn(info.column).isId())
        return;
    if (auto* frame = qobject_cast<CFrameWnd*>(window()))
        frame->SetRefusalText(ruleText(info, entry));
}

QString CDvklumView::ruleText(const ReportEditInfo& info, const CellEntry& entry) const
{
    const RecordCell cell = cellOfColumn(info.column);
    CellRefusal refusal = entry.refusal;
    CellNarrowing narrowing = entry.narrowing;
    // Refused by the control itself: what the column takes, up to the most the cell stores.
    if (refusal == CellRefusal::None) {
        // For a name the code page is the rule, for a parameter being a number; the row, if there
        // is one, adds the largest value the parameter stores.
        refusal = cell.isName() ? CellRefusal::OutsideCodePage : CellRefusal::NotANumber;
        if (const auto* r = static_cast<const GameRecord*>(info.rowData); r && cell.isParameter())
            narrowing.max = r->parameterRange(cell.number()).max;
    }
    QByteArray caption;
    // refusalText works in code page 1251, so the caption goes in encoded and the whole sentence
    // is decoded at the end.
    encodeCp1251(GetReportCtrl()->model()->headerData(info.column, Qt::Horizontal, Qt::DisplayRole).toString(), caption);
    const std::string text =
        refusalText(refusal, std::string_view(caption.constData(), std::size_t(caption.size())), isHex(cell), narrowing);
    return decodeCp1251(text);
}

void CDvklumView::refuseCommand(const QString& reason)
{
    QApplication::beep();
    if (auto* frame = qobject_cast<CFrameWnd*>(window()))
        frame->tellRefusal(reason);
}

// An empty text just ends the refusal shown; any other goes to the frame as its message.
void CDvklumView::endRefusal(const QString& text)
{
    auto* frame = qobject_cast<CFrameWnd*>(window());
    if (frame && text.isEmpty())
        frame->endRefusal();
    else if (frame)
        frame->SetMessageText(text);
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
    if (info.end == EditEnd::Escape)
        return 1;
    // Ctrl+Enter: the text into every selected cell.
    if (info.end == EditEnd::IntoSelection) {
        QString reason;
        // Text that did not fit the code page does not reach setSelectedCells; the empty entry
        // leaves ruleText to choose the rule.
        if (!info.textFits) {
            refuse(info, {});
        } else if (!commands.setSelectedCells(info.text, reason)) {
            QApplication::beep();
            info.refused = true;
            info.reason = reason;
        }
        return 1;
    }
    const auto* r = static_cast<const GameRecord*>(info.rowData);
    if (!r)
        return 1;
    const RecordCell cell = cellOfColumn(info.column);
    // This only works out the change from the text and the record; nothing is stored yet. Text
    // outside the code page is not parsed at all.
    const CellEntry entry =
        info.textFits ? changeFromText(recordKind, positionOf(*records, *r), *r, cell,
                                       std::string_view(info.text.constData(), std::size_t(info.text.size())), isHex(cell))
                      : CellEntry{CellRefusal::OutsideCodePage, {}, {}};
    if (entry.refusal != CellRefusal::None) {
        refuse(info, entry);
        return 1;
    }
    // An accepted entry clears the refusal shown before it. A value the record shows already
    // pushes nothing, so no empty step lands on the undo stack.
    endRefusal();
    // The control shows the cell from the record, which reveals a narrowing by setParameter.
    if (CRecordDocument* document = recordDocument(); document && !showsAlready(*r, entry.change))
        document->pushChanges(tr("Edit %1").arg(caption(info.column)), {entry.change});
    return 1;
}

// Null when the view has no document or one of another type, so callers test it.
CRecordDocument* CDvklumView::recordDocument() const
{
    return dynamic_cast<CRecordDocument*>(GetDocument());
}

// The number is asked for only of a parameter cell; names and IDs always give false.
bool CDvklumView::isHex(RecordCell cell) const
{
    return cell.isParameter() && cells.isHex(uint32_t(cell.number()));
}

void CDvklumView::showChanges(const CellChangesHint& hint)
{
    CReportCtrl* ctrl = GetReportCtrl();
    const auto ofKind = [this](const CellChange& change) { return change.kind == recordKind; };
    // An empty list also returns here, as none_of is true of it, so front() below has an element.
    if (!initialized || std::none_of(hint.changes.begin(), hint.changes.end(), ofKind))
        return;
    GridCells changed = gridCellsOf(hint.changes, recordKind, *records, *ctrl);
    for (const auto& [row, column] : changed.cells)
        ctrl->redrawCell(row, column);
    if (!hint.select)
        return;
    // Each view with changed cells selects its own, but only one comes to the front: with a Weapon
    // change first and an Ammo change after it, both select and the Weapon view is activated.
    ctrl->selectCells(std::move(changed.rows), std::move(changed.columns));
    // The view of the first change comes to the front.
    if (hint.changes.front().kind != recordKind)
        return;
    if (CWinApp* app = CWinApp::instance(); app && app->mainWindow())
        app->mainWindow()->ActivateView(this);
    ctrl->setFocus(Qt::OtherFocusReason);
}
