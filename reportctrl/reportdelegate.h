// CReportDelegate: paints the report control's cells, the cell cursor as a frame in the
// highlight colour around a cell drawn unselected, so that it stands out of the row highlight;
// the tooltip of a cell whose text is cut off is its whole text.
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

private:
    CReportCtrl* ctrl_;
};
