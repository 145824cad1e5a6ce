#include "dvklumview.h"

#include "ccreatecontext.h"
#include "cdocument.h"
#include "cellmarks.h"
#include "cframewnd.h"
#include "commandids.h"
#include "cp1251.h"
#include "cwinapp.h"
#include "findbar.h"
#include "flatheaderctrl.h"
#include "parametertext.h"
#include "reportctrl.h"
#include "reportformat.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
constexpr quint32 viewStyle = ReportStyleSingleSelection | ReportStyleShowSelectionAlways |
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

CDvklumView::CDvklumView(const char* settingsName, RecordList* records, uint32_t columnCount)
    : settings(settingsName), records(records), columnCount(columnCount),
      layoutKey(QStringLiteral("Columns/") + QString::fromLatin1(settingsName).section(QLatin1Char('.'), 0, 0))
{
    onCommand(ID_EDIT_FIND, [this] { OnEditFind(); });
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
    if (CWinApp* app = CWinApp::instance(); app && app->settings())
        ctrl->RestoreColumnLayout(app->settings()->value(layoutKey).toString());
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
        rule = QStringLiteral("a name of at most 255 characters of the Cyrillic Windows code page");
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
    CDocument* document = GetDocument();
    if (info.column == 0) {
        if (std::strcmp(r->name.text(), info.text.constData()) == 0)
            return 0;
        endRefusal();
        if (marks)
            marks->noteChange(*r);
        r->name.assign(info.text.constData());
        // A name edit marks the document modified as a parameter edit does, so that Exit and
        // Reload ask before the new name is lost.
        if (document)
            document->SetModifiedFlag(true);
        return 0;
    }
    const uint32_t p = uint32_t(info.column - 2);
    uint32_t value = 0;
    if (!scanParameter(info.text.constData(), cells.isHex(p), value)) {
        refuse(info);
        return 1;
    }
    endRefusal();
    if (document)
        document->SetModifiedFlag(true);
    if (marks)
        marks->noteChange(*r);
    // The control shows the cell from the record, which reveals a narrowing by setParameter.
    r->setParameter(int32_t(p), value);
    return 1;
}
