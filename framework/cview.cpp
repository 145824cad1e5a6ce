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

void CCreateContext::attach(CView* view) const
{
    if (m_pCurrentDoc)
        m_pCurrentDoc->AddView(view);
}
