/*
 * Creates the one document and its frame through two factories on the first open, and on later
 * opens keeps both and runs OnNewDocument on the document again. The document is owned by a
 * unique_ptr; the frame is held by a QPointer, which turns null when the frame is deleted
 * elsewhere.
 */
#include "framework/csingledoctemplate.h"

#include "framework/ccreatecontext.h"
#include "framework/cdocument.h"
#include "framework/cframewnd.h"
#include "framework/cview.h"
#include "framework/resourcestring.h"

#include <utility>

CSingleDocTemplate::CSingleDocTemplate(uint32_t resourceId, const FrameResource& resource,
                                       std::function<CDocument*()> newDocument,
                                       std::function<CFrameWnd*()> newFrame)
    : resourceId_(resourceId), resource_(resource), newDocument_(std::move(newDocument)),
      newFrame_(std::move(newFrame))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The frame goes before the members, so a view destroyed with it can still reach the document.
    delete frame_.data();
}

QString CSingleDocTemplate::titlePart() const
{
    return resourceString(resourceId_).section(QLatin1Char('\n'), 0, 0);
}

CDocument* CSingleDocTemplate::OpenDocumentFile()
{
    if (!document_) {
        document_.reset(newDocument_());
        CCreateContext context;
        context.document = document_.get();
        frame_ = newFrame_();
        // A failed LoadFrame ends the test, so OnNewDocument runs only with a loaded frame.
        if (!frame_->LoadFrame(resource_, titlePart(), &context) || !document_->OnNewDocument()) {
            delete frame_.data();
            document_.reset();
            return nullptr;
        }
    } else {
        // A declined save returns before OnNewDocument, leaving the open document as it was.
        if (!document_->SaveModified() || !document_->OnNewDocument())
            return nullptr;
    }
    document_->SendInitialUpdate();
    if (frame_)
        frame_->updateCommandUI();
    return document_.get();
}

void CSingleDocTemplate::CloseAllDocuments()
{
    delete frame_.data();
    document_.reset();
}
