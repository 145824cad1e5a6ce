/*
 * Lays the report control out as a table for screen readers and hands out its cell objects. Two
 * column numberings meet here: the control's own numbers, used by cell, the model and the
 * selection, and places in display order, used by the reader's table calls. The list of displayed
 * columns translates from place to number, position back again. Cells are made on demand by cell,
 * kept in one map, and dropped together when the model changes by more than its data. install has
 * to run before Qt first asks for a control's interface, or this table is not used for it.
 */
#include "reportctrl/reportaccessibletable.h"

#include "reportctrl/flatheaderctrl.h"
#include "reportctrl/reportaccessiblecell.h"
#include "reportctrl/reportctrl.h"
#include "reportctrl/reportmodel.h"

#include <algorithm>
#include <set>

namespace {
// Qt tries the class names of an object from the most derived upwards, so subclasses of the
// control get this table too. Null leaves the object to other factories.
QAccessibleInterface* reportFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(CReportCtrl::staticMetaObject.className()) && object && object->isWidgetType())
        return new ReportAccessibleTable(static_cast<CReportCtrl*>(object));
    return nullptr;
}
} // namespace

ReportAccessibleTable::ReportAccessibleTable(CReportCtrl* ctrl)
    : QAccessibleWidget(ctrl, QAccessible::Table)
{
}

ReportAccessibleTable::~ReportAccessibleTable()
{
    // The cells are registered with Qt, which would keep them after the table is gone, still
    // answering for it.
    dropCells();
}

void ReportAccessibleTable::install()
{
    // The initializer of a local static runs at the first call only, which is what makes further
    // calls harmless.
    static const bool installed = [] {
        QAccessible::installFactory(&reportFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* ReportAccessibleTable::cellOf(QWidget* ctrl, const QModelIndex& index)
{
    auto* table = dynamic_cast<ReportAccessibleTable*>(QAccessible::queryAccessibleInterface(ctrl));
    if (!table || !index.isValid() || table->position(index.column()) < 0)
        return nullptr;
    return table->cell(index.row(), index.column());
}

CReportCtrl* ReportAccessibleTable::ctrl() const
{
    return static_cast<CReportCtrl*>(widget());
}

void* ReportAccessibleTable::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int ReportAccessibleTable::position(int column) const
{
    // If the displayed columns are 2, 0, 5, then column 5 has position 2 and column 1, being
    // hidden, has -1.
    const std::vector<int> displayed = ctrl()->getDisplayedColumns();
    const auto at = std::find(displayed.begin(), displayed.end(), column);
    return at == displayed.end() ? -1 : static_cast<int>(at - displayed.begin());
}

QAccessibleInterface* ReportAccessibleTable::cell(int row, int column) const
{
    // Keyed by the control's column number, so a kept cell stays right when columns are reordered.
    // The numbers are not checked here; callers check them or pass a header row of -1.
    const auto kept = cells_.find({row, column});
    if (kept != cells_.end())
        return QAccessible::accessibleInterface(kept->second);
    auto* made = new ReportAccessibleCell(ctrl(), row, column);
    // Registering gives the cell to Qt; the map holds only its id, through which later calls find
    // the same object again.
    cells_.emplace(std::pair(row, column), QAccessible::registerAccessibleInterface(made));
    return made;
}

void ReportAccessibleTable::dropCells()
{
    // This destroys the cell objects, so a pointer obtained from cell must not be held across a
    // model change. The map is cleared afterwards, as its ids no longer lead to anything.
    for (const auto& [place, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

void ReportAccessibleTable::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // Changed data leaves each cell at its row, and cells read their text live, so they can stay.
    // Inserted or removed rows would leave kept cells standing for the wrong ones.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        dropCells();
}

int ReportAccessibleTable::columnCount() const
{
    return static_cast<int>(ctrl()->getDisplayedColumns().size());
}

int ReportAccessibleTable::rowCount() const
{
    return ctrl()->model()->rowCount();
}

int ReportAccessibleTable::childCount() const
{
    // The extra row is the headers: 10 rows of 3 columns make 33 children.
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* ReportAccessibleTable::child(int index) const
{
    const std::vector<int> displayed = ctrl()->getDisplayedColumns();
    const int columns = static_cast<int>(displayed.size());
    // This also guards the division below: without displayed columns childCount is 0 and every
    // index is turned away.
    if (index < 0 || index >= childCount())
        return nullptr;
    // With 3 columns, index 7 gives row 7 / 3 - 1 = 1 and place 7 % 3 = 1; indexes 0 to 2 give row
    // -1, the headers.
    return cell(index / columns - 1, displayed[static_cast<std::size_t>(index % columns)]);
}

int ReportAccessibleTable::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const ReportAccessibleCell*>(child);
    if (!cell || cell->table() != this || cell->row() >= rowCount())
        return -1;
    const int column = position(cell->column());
    // The reverse of child: row 1 at place 1 of 3 columns gives (1 + 1) * 3 + 1 = 7. Both must
    // change together.
    return column < 0 ? -1 : (cell->row() + 1) * columnCount() + column;
}

QAccessibleInterface* ReportAccessibleTable::childAt(int x, int y) const
{
    const CFlatHeaderCtrl& header = *ctrl()->GetHeader();
    // The screen point is mapped separately for the header and for the cells, as each has its own
    // viewport. The header is tried first; a point on it but past its sections gives null.
    const QPoint onHeader = header.viewport()->mapFromGlobal(QPoint(x, y));
    if (header.isVisible() && header.viewport()->rect().contains(onHeader)) {
        const int section = header.logicalIndexAt(header.sectionX(onHeader.x()));
        return section < 0 ? nullptr : cell(-1, section);
    }
    const QPoint onCells = ctrl()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!ctrl()->viewport()->rect().contains(onCells))
        return nullptr;
    return cellOf(ctrl(), ctrl()->indexAt(onCells));
}

QAccessibleInterface* ReportAccessibleTable::focusChild() const
{
    return cellOf(ctrl(), ctrl()->currentIndex());
}

QAccessibleInterface* ReportAccessibleTable::cellAt(int row, int column) const
{
    const std::vector<int> displayed = ctrl()->getDisplayedColumns();
    // Row -1 is refused here: header cells are reached as children or through a cell's
    // columnHeaderCells.
    if (row < 0 || row >= rowCount() || column < 0 || column >= static_cast<int>(displayed.size()))
        return nullptr;
    return cell(row, displayed[static_cast<std::size_t>(column)]);
}

QString ReportAccessibleTable::columnDescription(int column) const
{
    const std::vector<int> displayed = ctrl()->getDisplayedColumns();
    if (column < 0 || column >= static_cast<int>(displayed.size()))
        return {};
    return ctrl()->model()->headerData(displayed[static_cast<std::size_t>(column)], Qt::Horizontal,
                                       Qt::AccessibleTextRole).toString();
}

QString ReportAccessibleTable::rowDescription(int row) const
{
    return static_cast<const CReportModel*>(ctrl()->model())->rowName(row);
}

int ReportAccessibleTable::selectedCellCount() const
{
    const QModelIndexList selected = ctrl()->selectionModel()->selectedIndexes();
    // The selection can include cells of hidden columns. Leaving them out keeps this count equal
    // to the length of selectedCells.
    return static_cast<int>(std::count_if(selected.begin(), selected.end(),
                                          [this](const QModelIndex& index) { return position(index.column()) >= 0; }));
}

QList<QAccessibleInterface*> ReportAccessibleTable::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : ctrl()->selectionModel()->selectedIndexes())
        if (QAccessibleInterface* shown = cellOf(ctrl(), index))
            cells.append(shown);
    return cells;
}

QList<int> ReportAccessibleTable::selectedColumns() const
{
    QList<int> columns;
    for (int column = 0; column < columnCount(); ++column)
        if (isColumnSelected(column))
            columns.append(column);
    return columns;
}

QList<int> ReportAccessibleTable::selectedRows() const
{
    // Several ranges can touch the same row, for example two separate cells in it; the set keeps
    // such a row once and in ascending order.
    std::set<int> candidates;
    for (const QItemSelectionRange& range : ctrl()->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            candidates.insert(row);
    QList<int> rows;
    for (const int row : candidates)
        if (isRowSelected(row))
            rows.append(row);
    return rows;
}

bool ReportAccessibleTable::isColumnSelected(int column) const
{
    const std::vector<int> displayed = ctrl()->getDisplayedColumns();
    return column >= 0 && column < static_cast<int>(displayed.size()) && rowCount() > 0
        && ctrl()->selectionModel()->isColumnSelected(displayed[static_cast<std::size_t>(column)]);
}

bool ReportAccessibleTable::isRowSelected(int row) const
{
    const std::vector<int> displayed = ctrl()->getDisplayedColumns();
    const QItemSelectionModel& selection = *ctrl()->selectionModel();
    // The test for displayed columns is needed because all_of is true for an empty list, which
    // would report every row as selected. Hidden columns do not count: a row is selected once all
    // its displayed cells are.
    return row >= 0 && row < rowCount() && !displayed.empty()
        && std::all_of(displayed.begin(), displayed.end(), [&](int column) {
               return selection.isSelected(ctrl()->model()->index(row, column));
           });
}
