// lumeditor: the game's parameter editor.
#include "app/commandline.h"
#include "app/dvklumapp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("lumEditor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUM_VERSION));
    bool folderGiven = false;
    {
        // --help and --version answer without a display.
        QCoreApplication parsing(argc, argv);
        folderGiven = processCommandLine(QCoreApplication::arguments());
    }
    QApplication qt(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("example.lumeditor.lumeditor"));
    CDvklumApp app;
    app.setGameFolderGiven(folderGiven);
    return app.Run();
}
