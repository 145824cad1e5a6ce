// CDvklumApp: the application: start-up in its order, and the About command.
#pragma once

#include "cwinapp.h"

class CDvklumApp : public CWinApp {
public:
    // Registers the program's resources; names the application "lumEditor".
    CDvklumApp();

    // Settings, template, the first document and its window; false when the data file did
    // not load.
    bool InitInstance() override;
    // ID_APP_ABOUT: the About box, modal.
    void OnAppAbout();
};
