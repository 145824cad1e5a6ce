#include "mainfrm.h"

#include "commandids.h"
#include "cstatusbar.h"
#include "ctoolbar.h"
#include "cview.h"
#include "cwinapp.h"
#include "kindviews.h"
#include "resource.h"

#include <QTabBar>
#include <QTabWidget>

namespace {
constexpr quint32 childStyle = 0x50000000;
}

CMainFrame::CMainFrame()
{
    resize(1000, 640);
    onCommand(ID_NEXT_TAB, [this] { stepTab(1); });
    onCommand(ID_PREV_TAB, [this] { stepTab(-1); });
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
    CWinApp::instance()->setMainWindow(this);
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

    weaponView = new CWeaponView;
    ammoView = new CAmmoView;
    unitView = new CUnitView;
    stuffView = new CStuffView;
    const struct {
        CDvklumView* view;
        const char* caption;
    } kinds[] = {
        {weaponView, "Weapon"},
        {ammoView, "Ammo"},
        {unitView, "Unit"},
        {stuffView, "Stuff"},
    };
    uint32_t id = AFX_IDW_PANE_FIRST;
    for (const auto& kind : kinds) {
        kind.view->Create(childStyle, tabs, ++id, context);
        tabs->addTab(kind.view, QString::fromLatin1(kind.caption));
    }
    connect(tabs, &QTabWidget::currentChanged, this, &CMainFrame::activateTab);
    tabs->setCurrentIndex(0);
    activateTab(0);
    return true;
}

void CMainFrame::stepTab(int step)
{
    if (tabs && tabs->count() > 0)
        tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
}

void CMainFrame::activateTab(int index)
{
    SetActiveView(dynamic_cast<CView*>(tabs->widget(index)));
}
