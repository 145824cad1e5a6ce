// CDocument: the framework's document: title, path name, modified flag, its views, the save
// command and the save question.
#pragma once

#include "ccmdtarget.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

class CView;

class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    // Handles the save command (ID_FILE_SAVE).
    CDocument();
    // Detaches the views that are still attached.
    ~CDocument() override;

    // The base new-document step: clears the path name and the modified flag; true.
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
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true);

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
    QString title_;
    QString pathName_;
    bool modified_ = false;
    std::vector<CView*> views_;
};
