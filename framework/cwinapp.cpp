/*
 * Takes the program from InitInstance through the event loop to ExitInstance, and keeps the
 * recent-file list in QSettings. The constructor publishes the object through theApp and binds the
 * new and exit commands, which act on the template and the main window. SetRegistryKey must come
 * before LoadStdProfileSettings, or the list stays empty, and a new document needs AddDocTemplate
 * first.
 */
#include "framework/cwinapp.h"

#include "framework/csingledoctemplate.h"
#include "framework/cdocument.h"
#include "framework/cframewnd.h"
#include "framework/commandids.h"

#include <QApplication>
#include <QSettings>

namespace {
CWinApp* theApp = nullptr;
const QString recentGroup = QStringLiteral("Recent File List");
}

CWinApp::CWinApp()
{
    theApp = this;
    onCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    onCommand(ID_APP_EXIT, [this] { OnAppExit(); });
}

CWinApp::~CWinApp()
{
    // Destroyed explicitly while instance() still returns this object; as a plain member it would
    // go only after theApp is cleared.
    template_.reset();
    if (theApp == this)
        theApp = nullptr;
}

CWinApp* CWinApp::instance()
{
    return theApp;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    saveStdProfileSettings();
    if (template_)
        template_->CloseAllDocuments();
    return 0;
}

int CWinApp::Run()
{
    if (!InitInstance()) {
        // A failed start-up still gets the closing steps, but their result is dropped in favour of
        // 1.
        ExitInstance();
        return 1;
    }
    const int status = QApplication::exec();
    const int exitStatus = ExitInstance();
    // A nonzero status from the event loop takes precedence over the one from ExitInstance.
    return status != 0 ? status : exitStatus;
}

void CWinApp::SetRegistryKey(const QString& key)
{
    settings_ = std::make_unique<QSettings>(key, QCoreApplication::applicationName());
}

void CWinApp::LoadStdProfileSettings(int maxRecent)
{
    maxRecent_ = maxRecent;
    recentFiles_.clear();
    if (!settings_)
        return;
    settings_->beginGroup(recentGroup);
    for (int i = 1; i <= maxRecent_; ++i) {
        const QString file = settings_->value(QStringLiteral("File%1").arg(i)).toString();
        // Gaps are closed: with only File1 and File3 stored, the list has two entries, which are
        // saved as File1 and File2.
        if (!file.isEmpty())
            recentFiles_.append(file);
    }
    settings_->endGroup();
}

void CWinApp::saveStdProfileSettings()
{
    // maxRecent_ is 0 until the list is loaded, so a run that never read it does not erase the
    // stored one.
    if (!settings_ || maxRecent_ == 0)
        return;
    settings_->beginGroup(recentGroup);
    // Clears the group first, so that a list shrunk from four files to two leaves no File3 or
    // File4 behind.
    settings_->remove(QString());
    for (int i = 0; i < recentFiles_.size() && i < maxRecent_; ++i)
        settings_->setValue(QStringLiteral("File%1").arg(i + 1), recentFiles_[i]);
    settings_->endGroup();
    settings_->sync();
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate)
{
    template_.reset(docTemplate);
}

bool CWinApp::ProcessShellCommand()
{
    return OnFileNew();
}

CFrameWnd* CWinApp::mainWindow() const
{
    return mainWindow_;
}

void CWinApp::setMainWindow(CFrameWnd* frame)
{
    mainWindow_ = frame;
}

CDocument* CWinApp::document() const
{
    return template_ ? template_->document() : nullptr;
}

bool CWinApp::OnFileNew()
{
    return template_ && template_->OpenDocumentFile() != nullptr;
}

void CWinApp::OnAppExit()
{
    if (mainWindow_)
        mainWindow_->close();
}
