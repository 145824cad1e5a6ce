// CReportOwner: the owner of a report control, told when an edit of a cell begins and ends
// and when the cell editor refuses a character.
#pragma once

#include "reportctrl/reporteditinfo.h"

class CReportOwner {
public:
    // Begin-edit: a non-zero result stops the edit; zero opens the cell editor on info.text.
    virtual int OnBeginEdit(ReportEditInfo& info) = 0;
    // End-edit on Tab, Enter, Up, Down, Esc or loss of the focus. A zero result puts info.text
    // into the cell unless info.end is EditEnd::Escape, which cancels the edit: the owner
    // should then change nothing. In virtual mode the control shows the source's text of the
    // cell afterwards, whatever the result. An owner that sets info.refused keeps the editor
    // open with the text and info.reason in a note beneath the cell.
    virtual int OnEndEdit(ReportEditInfo& info) = 0;
    // The control refused a character typed or pasted into the cell (info.row, info.column):
    // one the code page cannot hold, a control character, or one beyond the cell's 255 bytes.
    // It has beeped already.
    virtual void OnEditRefused(const ReportEditInfo& info) = 0;

protected:
    ~CReportOwner() = default;
};
