/*
 * Settles the game folder, then has the framework open the document and its window. The folder is
 * program-wide state that the data file is looked up in, so it is set before a load.
 */
#include "app/dvklumapp.h"

#include "app/aboutdlg.h"
#include "framework/csingledoctemplate.h"
#include "framework/cframewnd.h"
#include "framework/commandids.h"
#include "app/dvklumdoc.h"
#include "app/gamefolder.h"
#include "app/mainfrm.h"
#include "app/resource.h"

#include "vLib/vprogdir.h"

#include <QDir>

CDvklumApp::CDvklumApp()
{
    registerResources();
    onCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    onCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
}

namespace {
// In the platform's style, as the program's own folder is: the paths the editor shows are made
// from it.
void useGameFolder(const QString& folder)
{
    setProgramDirectory(QDir::toNativeSeparators(folder).toUtf8().constData());
}
}

QString CDvklumApp::registryKey()
{
    return QStringLiteral("Local AppWizard-Generated Applications");
}

bool CDvklumApp::InitInstance()
{
    SetRegistryKey(registryKey());
    LoadStdProfileSettings(4);
    // Started from the desktop's menu the program is not in the game's folder.
    if (!folderGiven_ && !holdsDataFile(QString::fromUtf8(programDirectory().text()))) {
        // There is no main window yet to be the parent. After a cancel, start-up goes on with the
        // folder unchanged.
        const QString folder = chooseGameFolder(nullptr, settings());
        if (!folder.isEmpty())
            useGameFolder(folder);
    }
    AddDocTemplate(new CSingleDocTemplate(
        IDR_MAINFRAME, mainFrameResource, [] { return new CDvklumDoc; }, [] { return new CMainFrame; }));
    if (!ProcessShellCommand())
        return false;
    // Shown only after the load: the document leaves out its "Loaded" message while the window is
    // not visible.
    mainWindow()->show();
    mainWindow()->raise();
    mainWindow()->activateWindow();
    return true;
}

void CDvklumApp::OnFileOpen()
{
    CDocument* doc = document();
    // openGameFolder relies on this question having been asked: it clears the modified flag
    // itself.
    if (doc && !doc->SaveModified())
        return;
    const QString folder = chooseGameFolder(mainWindow(), settings());
    if (folder.isEmpty())
        return;
    // The document tries the new folder first and returns to the previous one if its data file
    // does not load.
    if (auto* game = dynamic_cast<CDvklumDoc*>(doc)) {
        game->openGameFolder(folder);
        return;
    }
    useGameFolder(folder);
    OnFileNew();
}

void CDvklumApp::OnAppAbout()
{
    CAboutDlg dialog(mainWindow());
    dialog.exec();
}
