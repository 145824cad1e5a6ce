// CReportView: base of the record views; owns one report control that fills the view and
// receives its edit notifications.
#pragma once

#include "reportctrl/reportowner.h"

#include <QWidget>

class CReportCtrl;

class CReportView : public QWidget, public CReportOwner {
    Q_OBJECT
public:
    explicit CReportView(QWidget* parent = nullptr);
    // The control, a child widget, outlives the view's own part: it tells the view nothing more.
    ~CReportView() override;

    // The control's style is the low 16 bits of the view's style, now and when it is created.
    void setViewStyle(quint32 style);

    // Null until the first initial update.
    CReportCtrl* GetReportCtrl() const { return ctrl_; }

    // The first call creates the control, filling the view, makes it the view's focus and
    // the view its owner.
    virtual void OnInitialUpdate();

protected:
    // The defaults allow every edit, put the edited text into the cell and ignore refusals.
    int OnBeginEdit(ReportEditInfo& info) override;
    int OnEndEdit(ReportEditInfo& info) override;
    void OnEditRefused(const ReportEditInfo& info) override;

private:
    quint32 style_ = 0;
    CReportCtrl* ctrl_ = nullptr;
};
