/*
 * Keeps the style until the first initial update builds the control, then passes later changes
 * straight on; edit notifications get neutral default answers.
 */
#include "reportctrl/reportview.h"

#include "reportctrl/reportctrl.h"

#include <QVBoxLayout>

CReportView::CReportView(QWidget* parent)
    : QWidget(parent)
{
}

CReportView::~CReportView()
{
    // Still null if the view is destroyed before its first initial update.
    if (ctrl_)
        ctrl_->setOwner(nullptr);
}

void CReportView::setViewStyle(quint32 style)
{
    // Stored whole, masked only on passing: 0x12340005 gives the control 0x0005.
    style_ = style;
    if (ctrl_)
        ctrl_->setReportStyle(style_ & 0xFFFF);
}

void CReportView::OnInitialUpdate()
{
    // A repeated call keeps the existing control and layout.
    if (ctrl_)
        return;
    ctrl_ = new CReportCtrl(this);
    ctrl_->setReportStyle(style_ & 0xFFFF);
    ctrl_->setOwner(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ctrl_);
    setFocusProxy(ctrl_);
}

int CReportView::OnBeginEdit(ReportEditInfo&)
{
    return 0;
}

int CReportView::OnEndEdit(ReportEditInfo&)
{
    return 0;
}

void CReportView::OnEditRefused(const ReportEditInfo&)
{
}
