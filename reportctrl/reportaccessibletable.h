// ReportAccessibleTable: the report control as a screen reader's table: the columns the user sees,
// in display order, the rows as they are, the column headers as the first row of children, and
// the row-name column's cell as each row's header.
#pragma once

#include <QAccessibleWidget>
#include <QModelIndex>

#include <map>
#include <utility>
#include <vector>

class CReportCtrl;

class ReportAccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ReportAccessibleTable(CReportCtrl* ctrl);
    ~ReportAccessibleTable() override;
    ReportAccessibleTable(const ReportAccessibleTable&) = delete;
    ReportAccessibleTable& operator=(const ReportAccessibleTable&) = delete;

    // Makes every report control a screen reader asks for this table; more calls do nothing.
    static void install();
    // The cell of the control at index as a child of its table; null for a cell outside the
    // table or of a hidden column, and for a widget that is no report control.
    static QAccessibleInterface* cellOf(QWidget* ctrl, const QModelIndex& index);

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Columns are counted in display order over the displayed columns.
    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    // A reader selects nothing itself: the selection is the user's, made with the keys.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Cells are kept by row: they are made anew after the rows changed.
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The cell of a row (-1: the column's header cell) and a column by the control's number,
    // made once and kept until the rows change.
    QAccessibleInterface* cell(int row, int column) const;
    // The column's place in display order; -1 for a hidden column.
    int position(int column) const;

private:
    CReportCtrl* ctrl() const;
    void dropCells();

    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};
