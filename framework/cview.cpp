#include "cview.h"

#include "cdocument.h"

CView::~CView()
{
    if (document_)
        document_->RemoveView(this);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::CommitPendingEdit()
{
}
