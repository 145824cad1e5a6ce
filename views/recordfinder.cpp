#include "views/recordfinder.h"

#include "views/findbar.h"
#include "views/recordcells.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportview.h"

#include "dataset/recordlist.h"

#include <QLocale>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {
// Puts the bar in Tab's order where the view stands, before the view's grid: Tab goes from the
// control before the view to the bar's line and on to the grid, as they are laid out. (Tab
// into the view itself would go to the grid, the view's focus, before anything inside it.)
void tabToBarFirst(QWidget& view, QWidget& bar, QWidget& grid)
{
    QWidget* before = view.previousInFocusChain();
    while (before != &view && (before->focusPolicy() == Qt::NoFocus || view.isAncestorOf(before)))
        before = before->previousInFocusChain();
    if (before != &view)
        QWidget::setTabOrder(before, &bar);
    QWidget::setTabOrder(&bar, &grid);
}
} // namespace

CRecordFinder::CRecordFinder(CReportView& view, const RecordList& records, ColumnSet columns)
    : view_(view), records_(records), columns_(std::move(columns))
{
}

void CRecordFinder::setText(const QString& text)
{
    text_ = text;
    CReportCtrl* ctrl = view_.GetReportCtrl();
    if (!started_ || !ctrl)
        return;
    QByteArray bytes;
    encodeCp1251(text, bytes);
    std::vector<bool> searched(columns_.captions.size());
    for (std::size_t p = 0; p < searched.size(); ++p)
        searched[p] = !ctrl->isColumnHidden(columnOfCell(RecordCell::parameter(int32_t(p))));
    filter_ = RowFilter(std::string_view(bytes.constData(), size_t(bytes.size())), columns_, searched);
    if (bar_)
        bar_->setFault(fault());

    // The refill drops the sort and the cursor: both come back, the cursor on its record
    // when it is still shown, otherwise on the first row.
    int cursorRow = -1;
    int cursorColumn = 0;
    const void* record = ctrl->getFocusCell(cursorRow, cursorColumn) ? ctrl->GetRowData(cursorRow) : nullptr;
    const std::vector<ReportSortKey> sortKeys = ctrl->getSortKeys();
    insertMatchingRows();
    ctrl->sortRows(sortKeys);
    const int rows = ctrl->model()->rowCount();
    int row = 0;
    while (record && row < rows && ctrl->GetRowData(row) != record)
        ++row;
    if (rows > 0)
        ctrl->setFocusCell(row < rows ? row : 0, cursorColumn);
}

void CRecordFinder::setColumns(ColumnSet columns)
{
    columns_ = std::move(columns);
    setText(text_);
}

QString CRecordFinder::fault() const
{
    return QString::fromStdString(filter_.fault());
}

void CRecordFinder::insertMatchingRows()
{
    CReportCtrl* ctrl = view_.GetReportCtrl();
    ctrl->RemoveAllRows();
    std::vector<void*> matching;
    matching.reserve(records_.count());
    for (uint32_t i = 0; i < records_.count(); ++i) {
        GameRecord* record = records_.item(i);
        if (filter_.matches(*record))
            matching.push_back(record);
    }
    ctrl->insertRows(0, matching);
    showCount();
}

void CRecordFinder::open()
{
    if (!started_)
        return;
    if (!bar_) {
        bar_ = new CFindBar(&view_);
        static_cast<QVBoxLayout*>(view_.layout())->insertWidget(0, bar_);
        tabToBarFirst(view_, *bar_, *view_.GetReportCtrl());
        connect(bar_, &CFindBar::textEdited, this, &CRecordFinder::setText);
        connect(bar_, &CFindBar::closeRequested, this, &CRecordFinder::close);
        connect(bar_, &CFindBar::toRows, this, [this] {
            CReportCtrl* ctrl = view_.GetReportCtrl();
            if (ctrl->model()->rowCount() > 0)
                ctrl->setFocusCell(0, columnOfCell(RecordCell::name()));
            ctrl->setFocus(Qt::OtherFocusReason);
        });
    }
    bar_->activate();
    showCount();
}

void CRecordFinder::close()
{
    setText(QString());
    if (bar_)
        bar_->hide();
    view_.GetReportCtrl()->setFocus(Qt::OtherFocusReason);
    emit status(QString());
}

void CRecordFinder::showCount()
{
    if (filter_.isEmpty() || !view_.isVisible())
        return;
    const QLocale locale;
    // The plural form follows the number of all records.
    const int total = static_cast<int>(std::min<std::size_t>(records_.count(), INT_MAX));
    emit status(tr("%1 of %2 records", nullptr, total)
                    .arg(locale.toString(view_.GetReportCtrl()->model()->rowCount()), locale.toString(records_.count())));
}

void CRecordFinder::hideCount()
{
    if (!filter_.isEmpty())
        emit status(QString());
}
