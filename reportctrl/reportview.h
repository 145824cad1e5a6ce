// CReportView: base of the record views; owns one report control that fills the view.
#pragma once

#include "reportctrl/reporteditinfo.h"

#include <QWidget>

class CReportCtrl;

class CReportView : public QWidget {
    Q_OBJECT
public:
    explicit CReportView(QWidget* parent = nullptr);

    // The control's style is the low 16 bits of the view's style, now and when it is created.
    void SetViewStyle(quint32 style);

    // Null until the first initial update.
    CReportCtrl* GetReportCtrl() const { return ctrl_; }

    // The first call creates the control, filling the view, and makes it the view's focus.
    virtual void OnInitialUpdate();

protected:
    friend class CReportCtrl;

    // Begin-edit (ReportBeginEdit): a non-zero result stops the edit. The default allows it.
    virtual int OnBeginEdit(ReportEditInfo& info);
    // End-edit (ReportEndEdit) on Tab, Enter, Esc or loss of the focus (ReportKeyEnter). A zero
    // result puts info.text into the cell unless the key is ReportKeyEscape, which cancels the
    // edit: the view should then change nothing. In virtual mode the control shows the
    // source's text of the cell afterwards, whatever the result. The default returns 0.
    virtual int OnEndEdit(ReportEditInfo& info);
    // The control refused a character typed or pasted into the cell (info.row, info.column):
    // one the code page cannot hold, a control character, or one beyond the cell's 255 bytes.
    // It has beeped; the view may tell why. The default does nothing.
    virtual void OnEditRefused(const ReportEditInfo& info);

private:
    quint32 style_ = 0;
    CReportCtrl* ctrl_ = nullptr;
};
