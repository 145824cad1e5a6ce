/*
 * Ties a document's modified state, undo stack and views together. Commands arrive through the
 * handlers registered in the constructor. The modified state combines a flag for changes outside
 * the stack with the stack's own clean state, and noteModified turns its changes into
 * titleChanged. Views and document point at each other, and AddView, RemoveView and the destructor
 * keep both sides in step.
 */
#include "framework/cdocument.h"

#include "framework/commandids.h"
#include "framework/cview.h"
#include "framework/messagebox.h"

#include <QDir>
#include <QMessageBox>

#include <algorithm>

namespace {
// "&Undo" with "Edit Damage" reads "&Undo Edit Damage"; with nothing to act on, the verb alone.
QString commandText(const QString& verb, const QString& verbWithObject, const QString& object)
{
    return object.isEmpty() ? verb : verbWithObject.arg(object);
}
}

CDocument::CDocument()
{
    onCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    onCommand(ID_EDIT_UNDO, [this] { undoStack_.undo(); });
    onUpdateCommandUI(ID_EDIT_UNDO, [this](CCmdUI& ui) {
        ui.Enable(undoStack_.canUndo());
        ui.SetText(commandText(tr("&Undo"), tr("&Undo %1"), undoStack_.undoText()));
    });
    onCommand(ID_EDIT_REDO, [this] { undoStack_.redo(); });
    onUpdateCommandUI(ID_EDIT_REDO, [this](CCmdUI& ui) {
        ui.Enable(undoStack_.canRedo());
        ui.SetText(commandText(tr("&Redo"), tr("&Redo %1"), undoStack_.redoText()));
    });
    // Undoing back to the saved state, or leaving it, changes the title without a call to
    // SetModifiedFlag.
    connect(&undoStack_, &QUndoStack::cleanChanged, this, &CDocument::noteModified);
}

CDocument::~CDocument()
{
    // A view may outlive the document and must not keep a pointer to it.
    for (CView* view : views_)
        view->document_ = nullptr;
}

bool CDocument::OnNewDocument()
{
    SetPathName(QString());
    // The commands hold the records that the load replaces.
    undoStack_.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString&)
{
    return false;
}

bool CDocument::DoFileSave()
{
    return OnSaveDocument(pathName_);
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    // The question names the file that Yes writes.
    const QString name = pathName_.isEmpty() ? title_ : QDir::toNativeSeparators(pathName_);
    const int answer = AfxMessageBox(tr("Save changes to %1?").arg(name),
                                     QMessageBox::Warning,
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        return false;
    // A failed save returns false, so the caller stops just as on Cancel.
    if (answer == QMessageBox::Yes)
        return DoFileSave();
    return true;
}

void CDocument::SetTitle(const QString& title)
{
    title_ = title;
    emit titleChanged();
}

void CDocument::SetPathName(const QString& path)
{
    pathName_ = path;
}

void CDocument::SetModifiedFlag(bool modified)
{
    // Set before setClean, whose signal runs noteModified and should find the final state.
    unrecorded_ = modified;
    if (!modified)
        undoStack_.setClean();
    // Needed even after setClean: with the stack already clean no signal comes, though unrecorded_
    // may have changed.
    noteModified();
}

void CDocument::noteModified()
{
    // Reports only real changes, so the signal and the direct call together emit titleChanged
    // once.
    if (reportedModified_ == IsModified())
        return;
    reportedModified_ = IsModified();
    emit titleChanged();
}

void CDocument::AddView(CView* view)
{
    if (view->document_ == this)
        return;
    // A view belongs to one document at a time; the old one must drop it from its list first.
    if (view->document_)
        view->document_->RemoveView(view);
    view->document_ = this;
    views_.push_back(view);
}

void CDocument::RemoveView(CView* view)
{
    const auto found = std::find(views_.begin(), views_.end(), view);
    // A view that is not in this list keeps its document pointer, which may name another document.
    if (found == views_.end())
        return;
    views_.erase(found);
    view->document_ = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, intptr_t hint, QObject* hintObject)
{
    // A view may detach while updating; work on a copy of the list.
    const std::vector<CView*> views = views_;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::SendInitialUpdate()
{
    // The copy keeps the loop valid when a view joins or leaves during its initial update.
    const std::vector<CView*> views = views_;
    for (CView* view : views)
        view->OnInitialUpdate();
}
