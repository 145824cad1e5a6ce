#include "framework/messagebox.h"

#include "framework/cframewnd.h"
#include "framework/cwinapp.h"
#include "framework/resourcestring.h"

int AfxMessageBox(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton)
{
    CWinApp* app = CWinApp::instance();
    QWidget* parent = app ? app->mainWindow() : nullptr;
    // A hidden frame (during start-up) is no owner to show the box over.
    if (parent && !parent->isVisible())
        parent = nullptr;
    QMessageBox box(icon, applicationTitle(), text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return box.exec();
}
