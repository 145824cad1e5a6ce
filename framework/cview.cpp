/*
 * Supplies the default behaviour of a view, which detaches itself from its document when
 * destroyed.
 */
#include "framework/cview.h"

#include "framework/cdocument.h"

#include <QWidget>

CView::~CView()
{
    if (document_)
        document_->RemoveView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnActivateView()
{
    // Succeeds only when the concrete view also derives from QWidget; otherwise nothing happens.
    if (auto* widget = dynamic_cast<QWidget*>(this))
        widget->setFocus(Qt::OtherFocusReason);
}

bool CView::CommitPendingEdit()
{
    return true;
}
