// CCreateContext: what a frame passes to the views it creates, so that they join its document.
#pragma once

class CDocument;
class CView;

struct CCreateContext {
    CDocument* document = nullptr;

    // Attaches view to the context's document (when there is one).
    void attach(CView* view) const;
};
