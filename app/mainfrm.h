// CMainFrame: the program's main window: toolbar, status bar and the tab window with the
// Weapon, Ammo, Unit and Stuff views.
#pragma once

#include "framework/cframewnd.h"

#include "dataset/recordkind.h"

#include <array>

class CDvklumView;
class CStatusBar;
class CToolBar;
class QTabWidget;

class CMainFrame : public CFrameWnd {
    Q_OBJECT
public:
    CMainFrame();

    // Switches to the view's tab.
    void ActivateView(CView* view) override;

protected:
    int OnCreate(CCreateContext* context) override;
    bool OnCreateClient(CCreateContext* context) override;
    // Keeps the window's and the views' layout in the application's settings once it closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void activateTab(int index);
    // The next (step 1) or previous (-1) tab becomes the active one, round the end.
    void stepTab(int step);
    // The size and place kept from the last run, or the default size; within the screen.
    void placeWindow();
    // View > Language, below the view's own items.
    void addLanguageMenu();
    void saveLayout();

    QTabWidget* tabs = nullptr;
    CToolBar* toolBar = nullptr;
    CStatusBar* statusBar = nullptr;
    // The views of the tabs, in the kinds' order; children of the tab window.
    std::array<CDvklumView*, kindCount> recordViews = {};
};
