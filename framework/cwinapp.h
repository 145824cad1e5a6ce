// CWinApp: the framework's application: the settings key and the recent-file list, the one
// document template, the main window, the new-document and exit commands, and the run.
#pragma once

#include "framework/ccmdtarget.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class CDocument;
class CFrameWnd;
class CSingleDocTemplate;
class QSettings;

class CWinApp : public CCmdTarget {
public:
    // One application at a time: it is the instance() until destroyed. Needs a QApplication.
    CWinApp();
    ~CWinApp() override;

    static CWinApp* instance();

    // Start-up; false ends the program.
    virtual bool InitInstance();
    // Saves the settings; the result is the program's exit status.
    virtual int ExitInstance();
    // InitInstance, the event loop, ExitInstance; 1 when start-up failed.
    int Run();

    // The settings are kept under key (the organisation) and the program's name.
    void SetRegistryKey(const QString& key);
    // Reads the recent-file list of up to maxRecent entries.
    void LoadStdProfileSettings(int maxRecent);
    // Null until SetRegistryKey.
    QSettings* settings() const { return settings_.get(); }
    const QStringList& recentFiles() const { return recentFiles_; }

    // Takes ownership; the application has one template.
    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    CSingleDocTemplate* docTemplate() const { return template_.get(); }
    // With no argument: a new document, as the new-document command does; false when it failed.
    bool ProcessShellCommand();

    CFrameWnd* mainWindow() const;
    void setMainWindow(CFrameWnd* frame);
    CDocument* document() const;

    // ID_FILE_NEW: the template's new document; false when none resulted.
    bool OnFileNew();
    // ID_APP_EXIT: closes the main window, which asks to save first.
    void OnAppExit();

private:
    void saveStdProfileSettings();

    std::unique_ptr<QSettings> settings_;
    int maxRecent_ = 0;
    QStringList recentFiles_;
    std::unique_ptr<CSingleDocTemplate> template_;
    QPointer<CFrameWnd> mainWindow_;
};
