// CReportDelegate: paints the report control's cells, the cell cursor as a frame in the
// highlight colour around a cell drawn unselected, so that it stands out of the row highlight;
// a number whole in the part of its cell that shows (in view, not beneath the frozen columns),
// or as the overflow mark "###" where it does not fit there, never cut. The tooltip of a cell
// whose text does not show whole is its whole text, and that of a marked cell the mark's tip.
#pragma once

#include <QStyledItemDelegate>

class CReportCtrl;

class CReportDelegate : public QStyledItemDelegate {
public:
    // Width of the cursor frame in device-independent pixels, inside the cell.
    static constexpr int frameWidth = 2;

    explicit CReportDelegate(CReportCtrl* ctrl);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The frame's colour: the highlight colour, mixed half with the background while the
    // grid does not have the keyboard focus or its window is not active.
    static QColor frameColour(const CReportCtrl& ctrl);
    // The width a cell needs to show text whole in the control's font, bold (marked) or not,
    // less the grid line.
    int widthShowing(const QString& text) const;

private:
    // A column of ReportFormatNumber.
    bool isNumber(int column) const;
    // The part of the cell, in the viewport, that is seen.
    QRect shownPart(const QRect& cell, int column) const;
    int textMargin(const QStyleOption* option) const;
    // Whether the text shows whole in the cell's room, in the cell's font.
    bool fits(const QStyleOptionViewItem& cell, const QString& text) const;

    CReportCtrl* ctrl_;
};
