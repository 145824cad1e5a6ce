// CFrameWnd: the framework's main window: the menu, accelerators and toolbar built from a
// FrameResource with one action per command, command routing (active view, its document,
// frame, application) with commands without a handler disabled, the title composed from the
// document's title, and the save question when the window is closed.
#pragma once

#include "framework/ccmdtarget.h"
#include "framework/frameresource.h"

#include <QMainWindow>

#include <cstdint>
#include <map>

class CDocument;
class CStatusBar;
class CView;
class QAction;
struct CCreateContext;

class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // Handles ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR for the bars registered with those numbers.
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the menu and the accelerators, then runs OnCreate; false (the frame unusable)
    // when it returns -1. titlePart is the frame's part of the window title.
    bool LoadFrame(const FrameResource& resource, const QString& titlePart, CCreateContext* context);

    CView* GetActiveView() const { return activeView_; }
    // Makes view the active view, which takes the keyboard focus (OnActivateView).
    void SetActiveView(CView* view);
    // Brings view to the front and makes it the active view; the base only makes it active.
    virtual void ActivateView(CView* view);
    // The active view's document, else the document the frame was created for.
    CDocument* GetActiveDocument() const;

    // The action of a command; made on first use with its prompt and tooltip.
    QAction* commandAction(uint32_t id);
    // Runs the command through the routing when it is enabled; false when it is not, or when
    // the active view's open edit is refused (it stays open).
    bool executeCommand(uint32_t id);
    // Asks each command's handlers for its state and applies it to its action, and each
    // status-bar pane's for its text.
    void updateCommandUI();
    // Shows text in the status bar's message pane.
    void SetMessageText(const QString& text);
    // Shows in the status bar why something was refused, until another message replaces it
    // or the document changes (a change done, undone or redone), which is a later success.
    void SetRefusalText(const QString& text);
    // As SetRefusalText when text fits the status bar on one line; otherwise in a message box.
    void tellRefusal(const QString& text);
    // Clears the status bar's message when it is still the refusal shown last.
    void endRefusal();
    // Makes bar the control bar that the command id shows and hides.
    void registerControlBar(uint32_t id, QWidget* bar);
    QWidget* controlBar(uint32_t id) const;
    // Composes the window title from the document's title and the frame's title part.
    void OnUpdateFrameTitle();

protected:
    // The base builds the client through OnCreateClient; 0 on success, -1 on failure.
    virtual int OnCreate(CCreateContext* context);
    // Creates the client windows; the base creates none and returns true.
    virtual bool OnCreateClient(CCreateContext* context);

    // Active view, its document, the frame itself, then the application.
    bool routeCommand(uint32_t id, CCmdUI* ui);
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    const FrameResource* resource_ = nullptr;

private:
    void buildMenu();
    void buildAccelerators();
    void setDocument(CDocument* document);

    QString titlePart_;
    CDocument* document_ = nullptr;
    CView* activeView_ = nullptr;
    std::map<uint32_t, QAction*> actions_;
    std::map<uint32_t, QWidget*> bars_;
};
