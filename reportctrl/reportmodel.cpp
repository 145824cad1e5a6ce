/*
 * A flat table model whose rows are owner pointers in data_, with cell texts either asked of a
 * source or stored here as code page 1251 bytes. Stored texts lie in cells_, in the order rows
 * were added, and cellsOf_ maps a row to its entry, so inserting and sorting move only small
 * numbers. Changes are gathered and told to the views by queued calls. Removing rows opens a model
 * reset that stays open until settle, so a refill in the same turn of the event loop reaches the
 * views as one reset.
 */
#include "reportctrl/reportmodel.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/reportformat.h"

#include <QFont>

#include <algorithm>
#include <utility>

CReportModel::CReportModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int CReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(data_.size());
}

int CReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isCell(index.row(), index.column()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return decodeCp1251(cellText(index.row(), index.column()));
    case Qt::AccessibleDescriptionRole:
        // A screen reader says the cell's column with its value.
        return columns_[index.column()].caption.trimmed();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(reportAlignment(columns_[index.column()].format));
    case Qt::FontRole:
        if (markOf(index) != ReportMark::None) {
            // Only the weight is set: the rest comes from the control's font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole: {
        const ReportMark mark = markOf(index);
        return mark != ReportMark::None ? QVariant(markBrushes_[int(mark)]) : QVariant();
    }
    case Qt::ToolTipRole:
        if (markOf(index) != ReportMark::None) {
            // source_ cannot be null here: markOf gives None without a source.
            const QString tip = source_->cellMarkTip(index.row(), index.column(), data_[index.row()]);
            if (!tip.isEmpty())
                return tip;
        }
        return {};
    default:
        return {};
    }
}

ReportMark CReportModel::markOf(const QModelIndex& index) const
{
    return source_ ? source_->cellMark(index.row(), index.column(), data_[index.row()]) : ReportMark::None;
}

void CReportModel::setMarkBrush(ReportMark mark, const QBrush& brush)
{
    markBrushes_[int(mark)] = brush;
    marksChanged();
}

void CReportModel::marksChanged()
{
    // Several calls before the event loop runs lead to one queued signal.
    if (std::exchange(marksChanged_, true))
        return;
    QMetaObject::invokeMethod(this, &CReportModel::emitMarksChanged, Qt::QueuedConnection);
}

void CReportModel::emitMarksChanged()
{
    // Cleared before the signal, so that a change made by one of its receivers is queued anew.
    marksChanged_ = false;
    // A reset still open tells the view of every cell when it ends.
    if (!resetting_ && rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::FontRole, Qt::BackgroundRole, Qt::ToolTipRole});
}

QVariant CReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rows have no header of their own: a screen reader names a row by its name cell.
    if (orientation == Qt::Vertical || section < 0 || section >= columnCount())
        return {};
    const Column& c = columns_[section];
    switch (role) {
    case Qt::DisplayRole:
        return (c.format & ReportFormatCaption) ? c.caption : QString();
    case Qt::AccessibleTextRole:
        return c.caption.trimmed();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(reportAlignment(c.format));
    case Qt::ToolTipRole: {
        QStringList lines;
        if (c.format & ReportFormatSortTip)
            lines.append(tr("Sort by: %1").arg(c.caption));
        if (!c.tip.isEmpty())
            lines.append(c.tip);
        if (lines.isEmpty())
            return {};
        return lines.join(QLatin1Char('\n'));
    }
    default:
        return {};
    }
}

Qt::ItemFlags CReportModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool CReportModel::defineColumn(int column, quint32 format, const QString& caption)
{
    // A column number equal to the count appends, a higher one would leave a gap: with 3 columns,
    // 0 to 2 redefine, 3 adds and 4 is refused.
    if (column < 0 || column > columnCount() || column >= maxColumns)
        return false;
    // Qt's begin and end calls must not nest, so an open reset is ended before columns are
    // inserted.
    settle();
    if (column == columnCount()) {
        beginInsertColumns({}, column, column);
        columns_.push_back({caption, format, {}});
        endInsertColumns();
        return true;
    }
    // Redefining a column drops its tip, so setColumnTip has to come after this.
    columns_[column] = {caption, format, {}};
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (!data_.empty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    return true;
}

QString CReportModel::rowName(int row) const
{
    return isCell(row, rowNameColumn_) ? decodeCp1251(cellText(row, rowNameColumn_)) : QString();
}

bool CReportModel::setColumnTip(int column, const QString& tip)
{
    if (column < 0 || column >= columnCount())
        return false;
    columns_[column].tip = tip;
    emit headerDataChanged(Qt::Horizontal, column, column);
    return true;
}

const CReportModel::Column* CReportModel::column(int column) const
{
    return column >= 0 && column < columnCount() ? &columns_[column] : nullptr;
}

void CReportModel::setSource(const CReportSource* source)
{
    // The row pointers and stored texts belong with the old source, so they go before it is
    // replaced. The reset this opens also makes the views read everything again.
    removeAllRows();
    source_ = source;
}

void CReportModel::removeAllRows()
{
    // The flag makes a second removal join the reset already open. The queued settle closes it
    // even if no rows are added afterwards.
    if (!resetting_) {
        beginResetModel();
        resetting_ = true;
        QMetaObject::invokeMethod(this, &CReportModel::settle, Qt::QueuedConnection);
    }
    // clear alone would keep the memory of a large report.
    data_.clear();
    data_.shrink_to_fit();
    cells_.clear();
    cells_.shrink_to_fit();
    cellsOf_.clear();
    cellsOf_.shrink_to_fit();
}

void CReportModel::settle()
{
    // The flag is down before endResetModel, whose receivers may call back into the model; it also
    // turns a queued settle into a no-op when an earlier one has closed the reset.
    if (std::exchange(resetting_, false))
        endResetModel();
}

bool CReportModel::insertDataRows(int row, std::span<void* const> data)
{
    if (row < 0 || row > rowCount())
        return false;
    if (data.empty())
        return true;
    // Within an open reset the views are told nothing of single inserts, as its end makes them
    // read all rows.
    if (!resetting_)
        beginInsertRows({}, row, row + static_cast<int>(data.size()) - 1);
    data_.insert(data_.begin() + row, data.begin(), data.end());
    if (!source_) {
        // A row takes about as many bytes as the one before it.
        const std::size_t bytes = row > 0 ? cells_[cellsOf_[row - 1]].bytes.size() : 0;
        // The zeros only hold the places; the loop gives each new row the number of its own entry.
        cellsOf_.insert(cellsOf_.begin() + row, data.size(), 0);
        for (std::size_t i = 0; i < data.size(); ++i) {
            cellsOf_[static_cast<std::size_t>(row) + i] = static_cast<std::uint32_t>(cells_.size());
            Cells& r = cells_.emplace_back();
            r.ends.reserve(columns_.size());
            // After a row of 80 bytes this reserves 100, which spares most regrowth while the
            // cells are filled from left to right.
            r.bytes.reserve(bytes + bytes / 4);
        }
    }
    if (!resetting_)
        endInsertRows();
    return true;
}

bool CReportModel::setCellText(int row, int column, QByteArrayView text)
{
    if (source_ || !isCell(row, column))
        return false;
    text = text.first(std::min<qsizetype>(text.size(), maxCellText));
    Cells& r = cells_[cellsOf_[row]];
    // The signal is queued, so noting the row ahead of the write still lets views read the new
    // text.
    if (!resetting_)
        noteChanged(row);
    // maxColumns cells of maxCellText bytes stay below 65536, so the ends fit 16 bits.
    if (static_cast<std::size_t>(column) == r.ends.size()) {
        // The next cell of a row being filled.
        r.bytes.append(text.data(), static_cast<std::size_t>(text.size()));
        r.ends.push_back(static_cast<std::uint16_t>(r.bytes.size()));
        return true;
    }
    // Skipped cells become empty ones: ends of 3, 5 and a text for column 4 give 3, 5, 5, 5, 5,
    // and the text then goes in at 5.
    if (static_cast<std::size_t>(column) > r.ends.size())
        r.ends.resize(column + 1, static_cast<std::uint16_t>(r.bytes.size()));
    const std::size_t begin = column > 0 ? r.ends[column - 1] : 0;
    const std::size_t end = r.ends[column];
    r.bytes.replace(begin, end - begin, text.data(), static_cast<std::size_t>(text.size()));
    // Later cells shift by the difference in length. With ends 3, 5, 9, replacing the 2 bytes of
    // column 1 by 4 gives a delta of 2 and ends 3, 7, 11.
    const int delta = static_cast<int>(text.size()) - static_cast<int>(end - begin);
    for (std::size_t c = column; c < r.ends.size(); ++c)
        r.ends[c] = static_cast<std::uint16_t>(r.ends[c] + delta);
    return true;
}

bool CReportModel::cellChanged(int row, int column)
{
    if (!isCell(row, column))
        return false;
    if (!resetting_)
        noteChanged(row);
    return true;
}

QByteArrayView CReportModel::cellText(int row, int column) const
{
    // The view returned for a stored text points into the row's bytes, so it must not be kept
    // across a text change, an insert or a removal of rows.
    if (!isCell(row, column))
        return {};
    if (source_) {
        const QByteArrayView text = source_->cellText(row, column, data_[row], sourceText_);
        return text.first(std::min<qsizetype>(text.size(), maxCellText));
    }
    const Cells& r = cells_[cellsOf_[row]];
    // A row holds ends only up to the last column set; the cells after it read as empty.
    if (static_cast<std::size_t>(column) >= r.ends.size())
        return {};
    const std::size_t begin = column > 0 ? r.ends[column - 1] : 0;
    return QByteArrayView(r.bytes.data() + begin, r.ends[column] - begin);
}

void* CReportModel::rowData(int row) const
{
    return row >= 0 && row < rowCount() ? data_[row] : nullptr;
}

void CReportModel::prefetchCells(int row, bool near) const
{
    if (source_ || row < 0 || row >= rowCount())
        return;
    const Cells& r = cells_[cellsOf_[row]];
    // Loading goes in two steps: first the row's entry, then, once that is in the cache, the
    // buffers it points to. Asking for the near step straight away would wait for the entry
    // itself.
    if (!near) {
        __builtin_prefetch(&r);
        return;
    }
    __builtin_prefetch(r.ends.data());
    __builtin_prefetch(r.bytes.data());
}

void CReportModel::reorderRows(const std::vector<int>& order)
{
    // order[i] is the old row that moves to row i. Only its size is checked here: the caller must
    // pass each old row exactly once.
    if (order.size() != data_.size())
        return;
    // A layout change must not fall inside an open reset.
    settle();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<void*> data(data_.size());
    std::vector<std::uint32_t> cellsOf(cellsOf_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        data[i] = data_[order[i]];
        // With a source there are no stored texts, and cellsOf_ is empty.
        if (!cellsOf_.empty())
            cellsOf[i] = cellsOf_[order[i]];
    }
    data_ = std::move(data);
    cellsOf_ = std::move(cellsOf);
    // Read after layoutAboutToBeChanged, since views may create persistent indexes while handling
    // that signal.
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        // The inverse of order, from old row to new: order 2, 0, 1 gives 1, 2, 0, so an index on
        // old row 2 follows its row to 0. Without this the selection and the current cell would
        // stay at their row numbers and land on other data.
        std::vector<int> newIndex(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            newIndex[order[i]] = static_cast<int>(i);
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex& i : before)
            after.append(index(newIndex[i.row()], i.column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CReportModel::noteChanged(int row)
{
    // A negative first row means that no signal is queued. Later changes only widen the range:
    // rows 3 and 90 are told as 3 to 90 in one signal.
    if (changedFirst_ < 0) {
        changedFirst_ = changedLast_ = row;
        QMetaObject::invokeMethod(this, &CReportModel::emitChanged, Qt::QueuedConnection);
        return;
    }
    changedFirst_ = std::min(changedFirst_, row);
    changedLast_ = std::max(changedLast_, row);
}

void CReportModel::emitChanged()
{
    // The range is taken and emptied first, so that changes made while the signal is handled start
    // a new one. Its end is capped because rows may have been removed since it was noted.
    const int first = std::exchange(changedFirst_, -1);
    const int last = std::min(std::exchange(changedLast_, -1), rowCount() - 1);
    // A reset still open tells the view of every row when it ends.
    if (resetting_)
        return;
    if (first >= 0 && first <= last && columnCount() > 0)
        emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole});
}

bool CReportModel::isCell(int row, int column) const
{
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}
