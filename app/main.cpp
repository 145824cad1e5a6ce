// lumeditor: the game's parameter editor.
#include "app/commandline.h"
#include "app/dvklumapp.h"
#include "app/language.h"

#include <QApplication>
#include <QSettings>

#include <memory>

int main(int argc, char** argv)
{
    // Set first, because the settings opened below are found by the application's name.
    QCoreApplication::setApplicationName(QStringLiteral("lumEditor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUM_VERSION));
    bool folderGiven = false;
    // Declared outside the block, since the translators must outlive the first application object
    // and serve the second.
    std::unique_ptr<InterfaceTranslation> translation;
    {
        // --help and --version answer without a display, in the interface's language.
        QCoreApplication parsing(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        QString asked = languageArgument(arguments);
        // The command line wins over the saved choice, which is read only when no language was
        // given.
        if (asked.isEmpty())
            asked = QSettings(CDvklumApp::registryKey(), QCoreApplication::applicationName())
                        .value(languageKey())
                        .toString();
        translation = std::make_unique<InterfaceTranslation>(interfaceLanguage(asked, QLocale::system()));
        // Comes before processCommandLine(), so that its answers are already translated.
        translation->install();
        folderGiven = processCommandLine(arguments);
    }
    QApplication qt(argc, argv);
    // Installed before CDvklumApp is built and run, so that texts made from here on are
    // translated.
    translation->install();
    QGuiApplication::setDesktopFileName(QStringLiteral("example.lumeditor.lumeditor"));
    CDvklumApp app;
    app.setGameFolderGiven(folderGiven);
    return app.Run();
}
