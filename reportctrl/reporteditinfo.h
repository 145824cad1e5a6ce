// ReportEditInfo: what an edit notification of the report control tells its view.
#pragma once

#include <QByteArray>

class CReportCtrl;

// Notification codes.
enum : int {
    ReportBeginEdit = 63479,
    ReportEndEdit = 63478,
};

// Keys that start or end an edit. A typed character starts an edit with its code page 1251 byte.
enum : int {
    ReportKeyClick = 0,
    ReportKeyTab = 9,
    ReportKeyEnter = 13, // also given when the editor loses the focus
    ReportKeyEscape = 27,
    ReportKeyF2 = 113,
};

struct ReportEditInfo {
    CReportCtrl* sender = nullptr;
    int code = 0;
    int row = -1;
    int column = -1;
    int key = 0;
    // Code page 1251 bytes. Begin-edit: the cell's text. End-edit: the edited text; with
    // ReportKeyEscape the edit is cancelled and this is the cell's unchanged text.
    QByteArray text;
    // False when the edited text held characters code page 1251 cannot hold (each is '?' in text).
    bool textFits = true;
    void* rowData = nullptr;
    // End-edit: set by the view when it refused the text; the cursor then stays on the cell.
    bool refused = false;
};
