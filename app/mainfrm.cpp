/*
 * Builds the main window around one tab per record kind and ties commands, status bar and saved
 * layout to those tabs. Command handlers ask GetActiveView() each time they run, so nothing is
 * bound again when the tab changes. Tab changes pass through activateTab(), which turns back if
 * the view being left cannot commit its edit. The layout is read at the end of OnCreate() and
 * written when a close has been accepted.
 */
#include "app/mainfrm.h"

#include "framework/commandids.h"
#include "framework/cstatusbar.h"
#include "framework/ctoolbar.h"
#include "framework/cview.h"
#include "framework/cwinapp.h"
#include "views/kindviews.h"
#include "app/languagemenu.h"
#include "reportctrl/reportctrl.h"
#include "app/recordcounttext.h"
#include "app/resource.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr quint32 childStyle = 0x50000000;
}

namespace {
constexpr QSize defaultSize(1000, 640);
const QString geometryKey = QStringLiteral("Window/Geometry");
const QString stateKey = QStringLiteral("Window/State");

QSettings* appSettings()
{
    // Null without an application object; the callers test the result or pass it to LanguageMenu,
    // which accepts null.
    CWinApp* app = CWinApp::instance();
    return app ? app->settings() : nullptr;
}
}

CMainFrame::CMainFrame()
{
    onCommand(ID_NEXT_TAB, [this] { stepTab(1); });
    onCommand(ID_PREV_TAB, [this] { stepTab(-1); });
    // When the active view is no record view this pane is left alone, while the statistics pane
    // below is emptied.
    onUpdateCommandUI(ID_INDICATOR_RECORDS, [this](CCmdUI& ui) {
        if (auto* view = dynamic_cast<CDvklumView*>(GetActiveView()))
            ui.SetText(recordCountText(view->recordCount()));
    });
    onUpdateCommandUI(ID_INDICATOR_STATISTICS, [this](CCmdUI& ui) {
        auto* view = dynamic_cast<CDvklumView*>(GetActiveView());
        ui.SetText(view ? view->selectionCommands().selectionStatistics() : QString());
    });
    // Change Cells and Fill Down share this test, which also covers a view that has no report
    // control.
    const auto hasRows = [this](CCmdUI& ui) {
        auto* view = dynamic_cast<CDvklumView*>(GetActiveView());
        ui.Enable(view && view->GetReportCtrl() && view->GetReportCtrl()->model()->rowCount() > 0);
    };
    onCommand(ID_EDIT_CHANGE_CELLS, [this] {
        if (auto* view = dynamic_cast<CDvklumView*>(GetActiveView()))
            view->selectionCommands().OnEditChangeCells();
    });
    onUpdateCommandUI(ID_EDIT_CHANGE_CELLS, hasRows);
    onCommand(ID_EDIT_FILL_DOWN, [this] {
        if (auto* view = dynamic_cast<CDvklumView*>(GetActiveView()))
            view->selectionCommands().OnEditFillDown();
    });
    onUpdateCommandUI(ID_EDIT_FILL_DOWN, hasRows);
    onCommand(ID_VIEW_RESET_COLUMNS, [this] {
        if (auto* view = dynamic_cast<CDvklumView*>(GetActiveView()))
            view->resetColumns();
    });
}

void CMainFrame::placeWindow()
{
    QSettings* settings = appSettings();
    // With no usable geometry stored, as on a first run, restoreGeometry() returns false and the
    // default size applies.
    const bool restored = settings && restoreGeometry(settings->value(geometryKey).toByteArray());
    if (settings)
        restoreState(settings->value(stateKey).toByteArray());
    // The screen's room less what the window manager's frame may take, at any scale factor.
    const QRect room = screen()->availableGeometry();
    // A free area of 1000 x 700 gives a limit of 900 x 630, so the default 1000 x 640 would shrink
    // to that.
    const QSize largest = room.size() * 9 / 10;
    if (!restored) {
        resize(defaultSize.boundedTo(largest));
        // move() takes the top left corner, so the window's own centre offset is subtracted.
        // resize() has to come first for rect() to have the new size.
        move(room.center() - rect().center());
        return;
    }
    // The window manager sizes such a window, so the limit below is not for it.
    if (isMaximized() || isFullScreen())
        return;
    resize(size().boundedTo(largest));
    // A window that would reach beyond the screen with the window manager's frame is centred.
    if (!room.contains(geometry().marginsAdded(QMargins(8, 32, 8, 8))))
        move(room.center() - rect().center());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The base class may refuse the close, so the event is looked at only after its call.
    CFrameWnd::closeEvent(event);
    if (event->isAccepted())
        saveLayout();
}

void CMainFrame::saveLayout()
{
    QSettings* settings = appSettings();
    if (!settings)
        return;
    settings->setValue(geometryKey, saveGeometry());
    settings->setValue(stateKey, saveState());
    // Entries are null until OnCreateClient() has filled them.
    for (const CDvklumView* view : recordViews)
        if (view)
            view->saveLayout();
    settings->sync();
}

int CMainFrame::OnCreate(CCreateContext* context)
{
    if (CFrameWnd::OnCreate(context) == -1)
        return -1;
    toolBar = new CToolBar(this);
    if (!toolBar->LoadToolBar(resource_->toolbar))
        return -1;
    registerControlBar(AFX_IDW_TOOLBAR, toolBar);
    statusBar = new CStatusBar(this);
    setStatusBar(statusBar);
    if (!statusBar->SetIndicators(resource_->indicators))
        return -1;
    registerControlBar(AFX_IDW_STATUS_BAR, statusBar);
    statusBar->setPaneDescription(ID_INDICATOR_RECORDS, tr("Records shown in this tab"));
    statusBar->setPaneDescription(ID_INDICATOR_STATISTICS, tr("Count, sum, least, greatest and average of the selected cells"));
    addLanguageMenu();
    CWinApp::instance()->setMainWindow(this);
    // Comes last because restoreState() can only place toolbars that already exist.
    placeWindow();
    return 0;
}

bool CMainFrame::OnCreateClient(CCreateContext* context)
{
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setTabPosition(QTabWidget::South);
    tabs->setDocumentMode(true);
    tabs->tabBar()->setExpanding(false);
    setCentralWidget(tabs);

    uint32_t id = AFX_IDW_PANE_FIRST;
    for (uint32_t i = 0; i < kindCount; ++i) {
        CDvklumView* view = recordViews[i] = createKindView(recordKinds[i].kind);
        // The increment comes before use, so the first view gets AFX_IDW_PANE_FIRST + 1.
        view->Create(childStyle, tabs, ++id, context);
        tabs->addTab(view, CDvklumView::kindCaption(recordKinds[i].kind));
        // The statistics pane follows the selection of the tab shown.
        connect(&view->selectionCommands(), &CSelectionCommands::selectionStatisticsChanged, this, [this, view] {
            // A selection can also change in a hidden tab; without this test its figures would
            // replace those of the tab shown.
            if (GetActiveView() == view)
                statusBar->SetPaneText(ID_INDICATOR_STATISTICS, view->selectionCommands().selectionStatistics());
        });
    }
    connect(tabs, &QTabWidget::currentChanged, this, &CMainFrame::activateTab);
    tabs->setCurrentIndex(0);
    // The first page added became current before the signal was connected, so setCurrentIndex(0)
    // changes nothing and emits nothing. This call makes the first view active.
    activateTab(0);
    return true;
}

void CMainFrame::addLanguageMenu()
{
    // The popup is recognised by an action it holds, since its title changes with the language. If
    // no popup holds it, no language menu is added.
    const QAction* resetColumns = commandAction(ID_VIEW_RESET_COLUMNS);
    for (QAction* popup : menuBar()->actions()) {
        if (QMenu* menu = popup->menu(); menu && menu->actions().contains(resetColumns)) {
            menu->addSeparator();
            menu->addMenu(new LanguageMenu(appSettings(), menu));
            return;
        }
    }
}

void CMainFrame::stepTab(int step)
{
    // Adding the count keeps the remainder from going negative: with four tabs, stepping back from
    // tab 0 gives (0 - 1 + 4) % 4 = 3, the last one.
    if (tabs && tabs->count() > 0)
        tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
}

void CMainFrame::ActivateView(CView* view)
{
    if (auto* widget = dynamic_cast<QWidget*>(view); widget && tabs->indexOf(widget) >= 0)
        tabs->setCurrentWidget(widget);
    CFrameWnd::ActivateView(view);
}

void CMainFrame::activateTab(int index)
{
    // A refused edit keeps the user on its tab, as it keeps them in its cell.
    CView* previous = GetActiveView();
    auto* view = dynamic_cast<CView*>(tabs->widget(index));
    if (previous && previous != view && !previous->CommitPendingEdit()) {
        // Turning back emits currentChanged and enters this method again, now with view equal to
        // previous. That skips a second commit and sets the same view active.
        tabs->setCurrentWidget(dynamic_cast<QWidget*>(previous));
        return;
    }
    SetActiveView(view);
}
