// CView: what a view of a document implements; the document reaches its views only through
// these updates.
#pragma once

#include "framework/ccmdtarget.h"

#include <cstdint>

class CDocument;
class QObject;

class CView : public CCmdTarget {
public:
    CView() = default;
    // Leaves the document's list of views.
    ~CView() override;

    // Null until attached, and after the document is gone.
    CDocument* GetDocument() const { return document_; }

    // Sent after each load that the framework started (start-up, Reload). The default
    // forwards to OnUpdate with no sender, hint 0 and no hint object.
    virtual void OnInitialUpdate();
    // The frame made this its active view. The default gives the view's window the keyboard
    // focus, when the view is one.
    virtual void OnActivateView();
    // Sent by the document's UpdateAllViews to every view but the sender.
    virtual void OnUpdate(CView* sender, intptr_t hint, QObject* hintObject) = 0;
    // Ends an edit the view has open as the user confirming it would, so that the document
    // holds it; the frame calls this before it runs a command and before it closes. False
    // when the edit was refused and stays open: the frame then neither runs the command nor
    // closes. The default has nothing to end.
    virtual bool CommitPendingEdit();

private:
    friend class CDocument;
    CDocument* document_ = nullptr;
};
