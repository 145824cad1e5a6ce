// The report control's style bits and column format bits.
#pragma once

#include <QtGlobal>

// Style: the low 16 bits of the owning view's style.
enum : quint32 {
    ReportStyleSingleSelection = 0x1,
    ReportStyleShowSelectionAlways = 0x2, // selection shown also without the focus
    ReportStyleHorizontalGrid = 0x10,
    ReportStyleVerticalGrid = 0x20,
    ReportStyleCellFocus = 0x1000, // a focused cell and in-place editing
};

// Column format.
enum : quint32 {
    ReportFormatRight = 0x1,
    ReportFormatCaption = 0x4000, // the caption is shown
    ReportFormatFitCaption = 0x10000, // the width is fitted to the caption
    ReportFormatSortTip = 0x80000, // header tip "Sort by: " and the caption
    ReportFormatNoFocus = 0x4000000, // the column's cells never take the focus
    ReportFormatNumber = 0x10000000, // numbers: a text the cell cannot show whole shows "###"
};

inline Qt::Alignment reportAlignment(quint32 format)
{
    return ((format & ReportFormatRight) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}
