#include "app/commandline.h"

#include "vLib/vprogdir.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

bool processCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Edits the parameter file data/GameData/Data.set of a game installation."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("game-folder"),
        QStringLiteral("The game's installation folder (default: the folder of this program)."),
        QStringLiteral("[game-folder]"));
    parser.process(arguments);
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        std::exit(1);
    }
    if (folders.size() != 1)
        return false;
    // In the platform's style, as the program's own folder is: the paths the editor shows are
    // made from it.
    setProgramDirectory(QFile::encodeName(QDir::toNativeSeparators(folders.front())).constData());
    return true;
}
