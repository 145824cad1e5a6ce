#include "framework/cframewnd.h"

#include "framework/commandids.h"
#include "framework/ccreatecontext.h"
#include "framework/cdocument.h"
#include "framework/cstatusbar.h"
#include "framework/cview.h"
#include "framework/cwinapp.h"
#include "framework/menupromptstyle.h"
#include "framework/messagebox.h"
#include "framework/resourcestring.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

namespace {
const char keyHintProperty[] = "keyHint";
}

CFrameWnd::CFrameWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The bars are fixed: no context menu of the main window toggles them behind the commands.
    setContextMenuPolicy(Qt::NoContextMenu);
    for (const uint32_t id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        onCommand(id, [this, id] {
            if (QWidget* bar = controlBar(id))
                bar->setVisible(bar->isHidden());
        });
        onUpdateCommandUI(id, [this, id](CCmdUI& ui) {
            QWidget* bar = controlBar(id);
            ui.Enable(bar != nullptr);
            ui.SetCheck(bar && !bar->isHidden());
        });
    }
}

CFrameWnd::~CFrameWnd()
{
    // The child windows go after this part of the frame: what they still tell the document
    // (an editor that loses the focus as it goes) must not reach the title of a frame gone.
    if (document_) {
        disconnect(document_, nullptr, this, nullptr);
        disconnect(&document_->undoStack(), nullptr, this, nullptr);
    }
    if (CWinApp* app = CWinApp::instance(); app && app->mainWindow() == this)
        app->setMainWindow(nullptr);
}

bool CFrameWnd::LoadFrame(const FrameResource& resource, const QString& titlePart,
                          CCreateContext* context)
{
    resource_ = &resource;
    titlePart_ = titlePart;
    if (resource.icon)
        setWindowIcon(QIcon(QString::fromLatin1(resource.icon)));
    if (context)
        setDocument(context->document);
    buildMenu();
    buildAccelerators();
    if (OnCreate(context) == -1)
        return false;
    OnUpdateFrameTitle();
    updateCommandUI();
    return true;
}

int CFrameWnd::OnCreate(CCreateContext* context)
{
    return OnCreateClient(context) ? 0 : -1;
}

bool CFrameWnd::OnCreateClient(CCreateContext*)
{
    return true;
}

void CFrameWnd::setDocument(CDocument* document)
{
    document_ = document;
    if (!document_)
        return;
    connect(document_, &CDocument::titleChanged, this, &CFrameWnd::OnUpdateFrameTitle);
    // Undo and Redo name the command they would run, and the toolbar shows whether there is one.
    connect(&document_->undoStack(), &QUndoStack::indexChanged, this, &CFrameWnd::updateCommandUI);
    connect(&document_->undoStack(), &QUndoStack::indexChanged, this, &CFrameWnd::endRefusal);
}

void CFrameWnd::buildMenu()
{
    auto* style = new MenuPromptStyle;
    style->setParent(this);
    for (const MenuPopup& popup : resource_->menu) {
        QMenu* menu = menuBar()->addMenu(QCoreApplication::translate("Menu", popup.text));
        menu->setStyle(style);
        for (const MenuItem& item : popup.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction* action = commandAction(item.command);
            const QString text = QCoreApplication::translate("Menu", item.text);
            action->setText(text);
            // An update handler may name the item anew; its key hint stays.
            const qsizetype tab = text.indexOf(QLatin1Char('\t'));
            action->setProperty(keyHintProperty, tab >= 0 ? text.mid(tab) : QString());
            menu->addAction(action);
        }
        connect(menu, &QMenu::aboutToShow, this, &CFrameWnd::updateCommandUI);
    }
}

void CFrameWnd::buildAccelerators()
{
    std::map<uint32_t, QList<QKeySequence>> keys;
    for (const Accelerator& accelerator : resource_->accelerators)
        keys[accelerator.command].append(QKeySequence(accelerator.keys));
    for (const auto& [id, sequences] : keys) {
        QAction* action = commandAction(id);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
        // An accelerator without a menu item still needs the action in the window.
        addAction(action);
    }
}

QAction* CFrameWnd::commandAction(uint32_t id)
{
    if (const auto found = actions_.find(id); found != actions_.end())
        return found->second;
    auto* action = new QAction(this);
    action->setIconVisibleInMenu(false);
    // The string-table entry of the command: the prompt, a line break, the tooltip.
    const QString prompt = resourceString(id);
    const qsizetype lineBreak = prompt.indexOf(QLatin1Char('\n'));
    action->setStatusTip(prompt.left(lineBreak));
    if (lineBreak >= 0)
        action->setToolTip(prompt.mid(lineBreak + 1));
    connect(action, &QAction::triggered, this, [this, id] { executeCommand(id); });
    actions_.emplace(id, action);
    return action;
}

bool CFrameWnd::routeCommand(uint32_t id, CCmdUI* ui)
{
    if (activeView_ && activeView_->OnCmdMsg(id, ui))
        return true;
    if (CDocument* document = GetActiveDocument(); document && document->OnCmdMsg(id, ui))
        return true;
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    CWinApp* app = CWinApp::instance();
    return app && app->OnCmdMsg(id, ui);
}

bool CFrameWnd::executeCommand(uint32_t id)
{
    CCmdUI ui;
    if (!routeCommand(id, &ui) || !ui.isEnabled())
        return false;
    // A menu click leaves a cell editor open: the command works on what the user typed there,
    // and waits while that is refused (the view says why).
    if (activeView_ && !activeView_->CommitPendingEdit())
        return false;
    // The command may close the frame.
    QPointer<CFrameWnd> self(this);
    routeCommand(id, nullptr);
    if (self)
        updateCommandUI();
    return true;
}

void CFrameWnd::updateCommandUI()
{
    for (const auto& [id, action] : actions_) {
        CCmdUI ui;
        routeCommand(id, &ui);
        action->setEnabled(ui.isEnabled());
        if (ui.text()) {
            action->setText(*ui.text() + action->property(keyHintProperty).toString());
            action->setToolTip(QString(*ui.text()).remove(QLatin1Char('&')));
        }
        if (ui.checkState() >= 0) {
            action->setCheckable(true);
            action->setChecked(ui.checkState() == 1);
        }
    }
    // Status-bar panes take their text from the update handler of their number.
    if (auto* bar = qobject_cast<CStatusBar*>(controlBar(AFX_IDW_STATUS_BAR))) {
        for (const uint32_t id : bar->paneIds()) {
            CCmdUI ui;
            if (routeCommand(id, &ui) && ui.text())
                bar->SetPaneText(id, *ui.text());
        }
    }
}

void CFrameWnd::SetMessageText(const QString& text)
{
    if (auto* bar = qobject_cast<CStatusBar*>(controlBar(AFX_IDW_STATUS_BAR)))
        bar->SetMessageText(text);
}

void CFrameWnd::SetRefusalText(const QString& text)
{
    if (auto* bar = qobject_cast<CStatusBar*>(controlBar(AFX_IDW_STATUS_BAR)))
        bar->SetRefusalText(text);
}

void CFrameWnd::tellRefusal(const QString& text)
{
    auto* bar = qobject_cast<CStatusBar*>(controlBar(AFX_IDW_STATUS_BAR));
    if (bar && bar->isVisible() && bar->fitsMessagePane(text)) {
        bar->SetRefusalText(text);
        return;
    }
    // Too long for the bar, which would cut it: the whole text, and nothing left in the bar.
    if (bar)
        bar->endRefusal();
    AfxMessageBox(text, QMessageBox::Warning);
}

void CFrameWnd::endRefusal()
{
    if (auto* bar = qobject_cast<CStatusBar*>(controlBar(AFX_IDW_STATUS_BAR)))
        bar->endRefusal();
}

void CFrameWnd::registerControlBar(uint32_t id, QWidget* bar)
{
    bars_[id] = bar;
    updateCommandUI();
}

QWidget* CFrameWnd::controlBar(uint32_t id) const
{
    const auto found = bars_.find(id);
    return found != bars_.end() ? found->second : nullptr;
}

void CFrameWnd::SetActiveView(CView* view)
{
    activeView_ = view;
    if (view)
        view->OnActivateView();
    updateCommandUI();
}

void CFrameWnd::ActivateView(CView* view)
{
    SetActiveView(view);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    if (activeView_ && activeView_->GetDocument())
        return activeView_->GetDocument();
    return document_;
}

void CFrameWnd::OnUpdateFrameTitle()
{
    CDocument* document = GetActiveDocument();
    if (!document || document->GetTitle().isEmpty()) {
        setWindowTitle(titlePart_);
        setWindowModified(false);
        return;
    }
    setWindowTitle(document->GetTitle() + QStringLiteral("[*] - ") + titlePart_);
    setWindowModified(document->IsModified());
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    if (activeView_ && !activeView_->CommitPendingEdit()) {
        event->ignore();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document && !document->SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CFrameWnd::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateCommandUI();
    QMainWindow::changeEvent(event);
}
