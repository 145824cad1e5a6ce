// ReportAccessibleCell: a cell of the report control, or a column's header cell, as a screen
// reader sees it: its text and its column's caption, where it is drawn, and whether it shows.
#pragma once

#include <QAccessible>
#include <QPointer>

class CReportCtrl;

class ReportAccessibleCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Row -1 is the header cell of the column (the control's number).
    ReportAccessibleCell(CReportCtrl* ctrl, int row, int column);

    int row() const { return row_; }
    int column() const { return column_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // Where the cell is drawn: a frozen one at the left edge; a cell scrolled beneath the frozen
    // columns or out of the viewport is invisible.
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // A header cell is no cell of the table's rows.
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    // The cell of the row-name column, also for that cell itself: a reader asks the first
    // cell of a row for the row's header.
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool isHeader() const { return row_ < 0; }
    // The rect in the coordinates of the viewport it is drawn on.
    QRect localRect() const;
    QWidget* viewport() const;
    bool shows() const;

    QPointer<CReportCtrl> ctrl_;
    int row_;
    int column_;
};
