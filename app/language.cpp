/*
 * Settles which language the interface shows and loads the translators for it. A code that was
 * asked for goes through interfaceLanguage(), which yields one the program speaks, and that code
 * completes the names of the translation files. Loading happens once in the constructor, apart
 * from install(), so one loaded pair can serve several application objects.
 */
#include "app/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

QString languageKey()
{
    return QStringLiteral("View/Language");
}

QStringList interfaceLanguages()
{
    return {QStringLiteral("en"), QStringLiteral("ru")};
}

QString languageArgument(const QStringList& arguments)
{
    const QString option = QStringLiteral("--language");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1StringView("--"))
            break;
        // As the last argument the option has no value to take: both tests fail and the result is
        // empty.
        if (argument == option && i + 1 < arguments.size())
            return arguments[i + 1];
        // For --language=ru the option is 10 characters long, so mid(11) gives ru.
        if (argument.startsWith(option + QLatin1Char('=')))
            return argument.mid(option.size() + 1);
    }
    return {};
}

QString interfaceLanguage(const QString& asked, const QLocale& system)
{
    const QStringList spoken = interfaceLanguages();
    if (spoken.contains(asked))
        return asked;
    for (const QString& language : system.uiLanguages()) {
        // A system entry such as ru-RU is cut at its first hyphen and compared as ru.
        const QString code = language.section(QLatin1Char('-'), 0, 0).toLower();
        if (spoken.contains(code))
            return code;
    }
    return QStringLiteral("en");
}

InterfaceTranslation::InterfaceTranslation(const QString& language)
{
    // English is the source text, so both translators stay empty and install() adds nothing.
    if (language == QLatin1StringView("en"))
        return;
    (void)program_.load(QStringLiteral(":/translations/lumeditor_") + language);
    // Beside the program in the Windows package, in Qt's own folder on Linux.
    const QString qtFile = QStringLiteral("qtbase_") + language;
    if (!qt_.load(qtFile, QCoreApplication::applicationDirPath() + QStringLiteral("/translations")))
        (void)qt_.load(qtFile, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void InterfaceTranslation::install()
{
    if (!program_.isEmpty())
        QCoreApplication::installTranslator(&program_);
    if (!qt_.isEmpty())
        QCoreApplication::installTranslator(&qt_);
}
