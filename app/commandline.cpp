#include "app/commandline.h"

#include "app/language.h"

#include "vLib/vprogdir.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
// The command line's texts in the interface's language.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

[[noreturn]] void usageError(const QCommandLineParser& parser, const QString& message)
{
    if (!message.isEmpty())
        std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
    std::fputs(qPrintable(parser.helpText()), stderr);
    std::exit(1);
}

// The standard options of QGuiApplication, QApplication and their platform plugins, which the
// QApplication made after the parse takes from the command line itself: the parse accepts them
// and leaves them to it.
void acceptQtOptions(QCommandLineParser& parser)
{
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
                             "stylesheet", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}
}

bool processCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(CommandLine::tr("Edits the parameter file data/GameData/Data.set of a game installation."));
    // Qt's own options are words after one dash ("-style Fusion"), not letters run together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    acceptQtOptions(parser);
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption language(QStringLiteral("language"),
                                      CommandLine::tr("The language of the interface: en or ru (default: the system's)."),
                                      QStringLiteral("language"));
    parser.addOption(language);
    parser.addPositionalArgument(QStringLiteral("game-folder"),
                                 CommandLine::tr("The game's installation folder (default: the folder of this program)."),
                                 CommandLine::tr("[game-folder]"));
    parser.process(arguments);
    if (parser.isSet(language) && !interfaceLanguages().contains(parser.value(language)))
        usageError(parser, CommandLine::tr("The interface speaks no language %1: give en or ru.").arg(parser.value(language)));
    const QStringList folders = parser.positionalArguments();
    if (folders.size() > 1)
        usageError(parser, {});
    if (folders.size() != 1)
        return false;
    // In the platform's style, as the program's own folder is: the paths the editor shows are
    // made from it.
    setProgramDirectory(QDir::toNativeSeparators(folders.front()).toUtf8().constData());
    return true;
}
