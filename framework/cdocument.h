// CDocument: the framework's document: title, path name, its undo stack and the modified flag
// that follows it, its views, the save, undo and redo commands and the save question.
#pragma once

#include "framework/ccmdtarget.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <cstdint>
#include <vector>

class CView;

class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // Handles the save command (ID_FILE_SAVE), undo (ID_EDIT_UNDO) and redo (ID_EDIT_REDO).
    CDocument();
    // Detaches the views that are still attached.
    ~CDocument() override;

    // The base new-document step: clears the path name, the undo stack and the modified flag;
    // true.
    virtual bool OnNewDocument();
    // Saves to path; true on success. The base has nothing to save and returns false.
    virtual bool OnSaveDocument(const QString& path);
    // The save command: OnSaveDocument with the document's path name.
    bool DoFileSave();
    // When modified, asks whether to save the file of the path name (the title when there is
    // none): Yes saves (the result is the save's), No discards
    // (true), Cancel stops (false). Unmodified: true without asking.
    virtual bool SaveModified();

    const QString& GetTitle() const { return title_; }
    void SetTitle(const QString& title);
    const QString& GetPathName() const { return pathName_; }
    // Stores the path; no recent-file entry is made.
    void SetPathName(const QString& path);
    // True while the undo stack is away from its clean state, or after SetModifiedFlag(true)
    // for a change the stack does not hold.
    bool IsModified() const { return unrecorded_ || !undoStack_.isClean(); }
    // False: the present state is the saved one (the stack's clean state); true: modified
    // until the next SetModifiedFlag(false).
    void SetModifiedFlag(bool modified = true);

    // Every change to the document's data goes through a command pushed here.
    QUndoStack& undoStack() { return undoStack_; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& views() const { return views_; }
    // OnUpdate of every view but sender.
    void UpdateAllViews(CView* sender, intptr_t hint = 0, QObject* hintObject = nullptr);
    // OnInitialUpdate of every view.
    void SendInitialUpdate();

signals:
    // The title or the modified flag changed.
    void titleChanged();

private:
    void noteModified();

    QString title_;
    QString pathName_;
    QUndoStack undoStack_;
    bool unrecorded_ = false;
    bool reportedModified_ = false; // what titleChanged last told
    std::vector<CView*> views_;
};
