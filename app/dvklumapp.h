// CDvklumApp: the application: start-up in its order, and the About command.
#pragma once

#include "framework/cwinapp.h"

class CDvklumApp : public CWinApp {
public:
    // Registers the program's resources; names the application "lumEditor".
    CDvklumApp();

    // The key the program's settings are kept under.
    static QString registryKey();

    // The game folder came from the command line: start-up opens it as it is, never asking.
    void setGameFolderGiven(bool given) { folderGiven_ = given; }

    // Settings, template, the first document and its window; false when the data file did
    // not load. Without a data file in the program's folder, and no folder given, the user
    // is asked for the game folder first.
    bool InitInstance() override;
    // ID_FILE_OPEN: asks to save, then for another game folder, and loads its data file.
    void OnFileOpen();
    // ID_APP_ABOUT: the About box, modal.
    void OnAppAbout();

private:
    bool folderGiven_ = false;
};
