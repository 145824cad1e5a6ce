#include "framework/ctoolbar.h"

#include "framework/commandids.h"
#include "framework/cframewnd.h"

#include <QAction>
#include <QIcon>
#include <QToolButton>

CToolBar::CToolBar(CFrameWnd* frame) : QToolBar(frame), frame_(frame)
{
    setObjectName(QStringLiteral("toolBar"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    // Its visibility is the View > Toolbar command's, not a toggle of Qt's own.
    toggleViewAction()->setVisible(false);
    frame->addToolBar(Qt::TopToolBarArea, this);
    // Qt's own button for the buttons a narrow window has no room for shows only an arrow.
    if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More buttons"));
}

bool CToolBar::LoadToolBar(std::span<const ToolbarButton> buttons)
{
    if (buttons.empty())
        return false;
    for (const ToolbarButton& button : buttons) {
        if (button.command == ID_SEPARATOR) {
            addSeparator();
            continue;
        }
        QAction* action = frame_->commandAction(button.command);
        if (button.icon)
            action->setIcon(QIcon(QString::fromLatin1(button.icon)));
        addAction(action);
        // A button shows only its image: a screen reader says its tooltip and its prompt,
        // which an update handler may change ("Undo Edit Damage").
        if (QWidget* widget = widgetForAction(action)) {
            const auto describe = [widget, action] {
                widget->setAccessibleName(action->toolTip());
                widget->setAccessibleDescription(action->statusTip());
            };
            describe();
            connect(action, &QAction::changed, widget, describe);
        }
    }
    return true;
}
