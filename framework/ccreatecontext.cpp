/*
 * Joins a view to the context's document through AddView.
 */
#include "framework/ccreatecontext.h"

#include "framework/cdocument.h"

void CCreateContext::attach(CView* view) const
{
    if (document)
        document->AddView(view);
}
