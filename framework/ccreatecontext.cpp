#include "ccreatecontext.h"

#include "cdocument.h"

void CCreateContext::attach(CView* view) const
{
    if (document)
        document->AddView(view);
}
