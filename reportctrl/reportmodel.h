// CReportModel: the report control's table: column definitions, row data and either compact
// 8-bit cells or the source that gives them.
#pragma once

#include "reportctrl/reportsource.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int maxColumns = 256;
    static constexpr int maxCellText = CReportSource::cellTextSize - 1;

    struct Column {
        QString caption;
        quint32 format = 0;
        QString tip; // a line of the header tooltip after the sort tip
    };

    explicit CReportModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Column numbers are given in order: column == columnCount() appends, a lower one redefines.
    // Returns false for any other number or beyond maxColumns.
    bool defineColumn(int column, quint32 format, const QString& caption);
    // False when the column is not defined.
    bool setColumnTip(int column, const QString& tip);
    // Null when the column is not defined.
    const Column* column(int column) const;
    // The column whose text names a row to a screen reader, as the row's header cell; -1 (the
    // default) names none.
    void setRowNameColumn(int column) { rowNameColumn_ = column; }
    int rowNameColumn() const { return rowNameColumn_; }
    // The row's text in that column (code page 1251 decoded); empty when there is none.
    QString rowName(int row) const;

    // With a source the cells hold no texts: the source gives them (virtual mode); null holds
    // them again. Either way the rows are removed. The source is not owned.
    void setSource(const CReportSource* source);
    const CReportSource* source() const { return source_; }
    // The background of the cells the source marks with mark; they are also bold.
    void setMarkBrush(ReportMark mark, const QBrush& brush);
    // Announces that the source's marks may have changed in every cell, once per pass of the
    // event loop as cell changes are: the owner may call this while its rows' data are about
    // to be replaced, before it refills the rows.
    void marksChanged();

    // No rows. The view is told as one reset that also covers the rows inserted after it: the
    // reset ends when control returns to the event loop or at settle(), whichever comes first.
    // A fill inserts hundreds of thousands of rows, and telling the view of each one costs
    // more than the row itself.
    void removeAllRows();
    // Ends a reset begun by removeAllRows, so that the view is in step with the rows.
    void settle();
    // Inserts as many empty rows as data holds at 0..rowCount(), in one step; returns false
    // for any other index.
    bool insertDataRows(int row, std::span<void* const> data);
    // Keeps at most maxCellText bytes; returns false when the cell is outside the table or the
    // model has a source. The change is announced (dataChanged) when control returns to the
    // event loop.
    bool setCellText(int row, int column, QByteArrayView text);
    // Announces, as setCellText does, that the source's text of a cell changed; false when the
    // cell is outside the table.
    bool cellChanged(int row, int column);
    // At most maxCellText bytes; an empty view when the cell is outside the table. Valid until
    // the row changes or, with a source, until the next call.
    QByteArrayView cellText(int row, int column) const;
    void* rowData(int row) const;
    // A hint that the row's texts are read soon: far ahead fetches where they are kept, near
    // their bytes. Nothing with a source or outside the table.
    void prefetchCells(int row, bool near) const;
    // Puts the rows in the given order: order[i] is the present index of the row to go to i.
    void reorderRows(const std::vector<int>& order);

private:
    // One row's cells laid end to end in bytes; ends[c] is where cell c's text ends.
    // Cells past ends.size() are empty.
    struct Cells {
        std::vector<std::uint16_t> ends;
        std::string bytes;
    };

    bool isCell(int row, int column) const;
    ReportMark markOf(const QModelIndex& index) const;
    // Cell changes are announced once per pass of the event loop, as one range of rows:
    // a fill sets millions of cells.
    void noteChanged(int row);
    void emitChanged();
    void emitMarksChanged();

    std::vector<Column> columns_;
    std::vector<void*> data_; // each row's data
    // The rows' texts in the order the rows were inserted, none with a source; a sort moves
    // only their numbers in cellsOf_, the row's entry in cells_.
    std::vector<Cells> cells_;
    std::vector<std::uint32_t> cellsOf_;
    const CReportSource* source_ = nullptr;
    int rowNameColumn_ = -1;
    QBrush markBrushes_[3]; // by ReportMark
    mutable char sourceText_[CReportSource::cellTextSize];
    bool resetting_ = false; // removeAllRows' reset has not ended yet
    int changedFirst_ = -1;
    int changedLast_ = -1;
    bool marksChanged_ = false; // an announcement of the marks is on its way
};
