#include "messagebox.h"

#include "commandids.h"
#include "cframewnd.h"
#include "cwinapp.h"

#include "vstringtable.h"

QString resourceString(uint32_t number)
{
    const char* text = lookupString(number);
    return text ? QString::fromLatin1(text) : QString();
}

QString applicationTitle()
{
    return resourceString(AFX_IDS_APP_TITLE);
}

int AfxMessageBox(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons)
{
    CWinApp* app = CWinApp::instance();
    QWidget* parent = app ? app->mainWindow() : nullptr;
    // A hidden frame (during start-up) is no owner to show the box over.
    if (parent && !parent->isVisible())
        parent = nullptr;
    QMessageBox box(icon, applicationTitle(), text, buttons, parent);
    return box.exec();
}
