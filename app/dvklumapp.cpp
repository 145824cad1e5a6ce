#include "dvklumapp.h"

#include "aboutdlg.h"
#include "csingledoctemplate.h"
#include "cframewnd.h"
#include "commandids.h"
#include "dvklumdoc.h"
#include "mainfrm.h"
#include "resource.h"

CDvklumApp::CDvklumApp()
{
    registerResources();
    onCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

bool CDvklumApp::InitInstance()
{
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, mainFrameResource, [] { return new CDvklumDoc; }, [] { return new CMainFrame; }));
    if (!ProcessShellCommand())
        return false;
    mainWindow()->show();
    mainWindow()->raise();
    mainWindow()->activateWindow();
    return true;
}

void CDvklumApp::OnAppAbout()
{
    CAboutDlg dialog(mainWindow());
    dialog.exec();
}
