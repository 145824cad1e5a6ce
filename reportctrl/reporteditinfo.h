// ReportEditInfo: what an edit notification of the report control tells its owner.
#pragma once

#include <QByteArray>
#include <QString>

class CReportCtrl;

// Which notification it is.
enum class ReportNotification { BeginEdit, EndEdit };

// What started an edit: a click on the cursor cell or a double-click, a character typed on it
// (the editor then opens with that character), F2 or Enter.
enum class EditStart { Click, Typing, F2, Enter };

// What ended an edit. Enter also stands for Up and Down, for the editor losing the focus and
// for an edit the control ended itself (a sort, a layout change, commitEdit); Escape cancels
// it; IntoSelection is Ctrl+Enter, which puts the text into every selected cell (the owner
// does) and leaves the cursor and the selection where they are.
enum class EditEnd { Enter, Tab, Escape, IntoSelection };

struct ReportEditInfo {
    CReportCtrl* sender = nullptr;
    ReportNotification code = ReportNotification::BeginEdit;
    int row = -1;
    int column = -1;
    EditStart start = EditStart::Click; // of a begin-edit
    EditEnd end = EditEnd::Enter; // of an end-edit
    // Code page 1251 bytes. Begin-edit: the cell's text. End-edit: the edited text; with
    // EditEnd::Escape the edit is cancelled and this is the cell's unchanged text.
    QByteArray text;
    // False when the edited text held characters code page 1251 cannot hold (each is '?' in text).
    bool textFits = true;
    void* rowData = nullptr;
    // End-edit: set by the owner when it refused the text, with the reason in the interface's
    // language: the editor then stays open with the text, the reason in a note beneath it.
    bool refused = false;
    QString reason;
};
