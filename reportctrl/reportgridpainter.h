// ReportGridPainter: draws what the report control's table does not, around the cells its
// delegate draws: the highlight of the rows that hold a selected cell, grid lines of one
// direction only, the frozen columns over the cells scrolled beneath them, and the text of an
// empty grid.
#pragma once

#include "reportctrl/reportsource.h"

#include <QColor>

class CReportCtrl;
class CReportModel;
class QPainter;
class QPalette;
class QStyleOptionViewItem;

class ReportGridPainter {
public:
    ReportGridPainter(const CReportCtrl& ctrl, const CReportModel& model);

    // On the viewport before the table draws its cells.
    void paintUnder(QPainter& painter) const;
    // On the viewport after the table drew its cells; option is the table's item option.
    void paintOver(QPainter& painter, const QStyleOptionViewItem& option) const;

    // The control's own colours beside those it inherits: without the focus the selection is
    // drawn in the active colours of colours (always), or not at all. Nothing else is set, so
    // that the rest follows a change of the palette the control inherits.
    static QPalette inactiveSelection(const QPalette& colours, bool always);
    // The background of the cells of a mark: light on a light base, dark on a dark one, so
    // that the text stays legible, and of a hue far from the highlight's, so that it stands
    // out from the selection and the highlighted rows; each mark has a hue of its own.
    static QColor markColour(const QPalette& colours, ReportMark mark);

private:
    // The rows in view; false when there are none.
    bool visibleRows(int& first, int& last) const;
    // The highlight of the selected rows from the left edge to right.
    void paintSelectedRows(QPainter& painter, int right) const;
    // The lines of every displayed column, or of the frozen ones where they are drawn.
    void paintGridLines(QPainter& painter, const QStyleOptionViewItem& option, bool frozen) const;
    void paintFrozenColumns(QPainter& painter, const QStyleOptionViewItem& option) const;

    const CReportCtrl& ctrl_;
    const CReportModel& model_;
};
