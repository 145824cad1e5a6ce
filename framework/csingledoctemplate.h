// CSingleDocTemplate: makes the one document and its frame, and runs a new-document command
// on them.
#pragma once

#include "framework/frameresource.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;

class CSingleDocTemplate {
public:
    // resourceId numbers the document string ("title part\n...") that the frame is titled with.
    CSingleDocTemplate(uint32_t resourceId, const FrameResource& resource,
                       std::function<CDocument*()> newDocument, std::function<CFrameWnd*()> newFrame);
    ~CSingleDocTemplate();

    // First call: constructs the document, then the frame for it (hidden), then runs
    // OnNewDocument; on failure frame and document are destroyed and null is returned.
    // Later calls: asks to save the open document (Cancel: null), then runs OnNewDocument.
    // After a successful OnNewDocument every view receives its initial update.
    CDocument* OpenDocumentFile();
    // Destroys the document (its frame must be gone).
    void CloseAllDocuments();

    CDocument* document() const { return document_.get(); }
    CFrameWnd* frame() const { return frame_; }
    // The document string's first field.
    QString titlePart() const;

private:
    uint32_t resourceId_;
    const FrameResource& resource_;
    std::function<CDocument*()> newDocument_;
    std::function<CFrameWnd*()> newFrame_;
    std::unique_ptr<CDocument> document_;
    QPointer<CFrameWnd> frame_;
};
