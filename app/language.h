// The interface's language: asked for with --language, chosen in View > Language or the
// system's, and the translators that show it: the program's own and Qt's for its dialogs.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QSettings;

// The settings key of the language chosen in View > Language: a language code, or absent for
// the system's.
QString languageKey();
// The languages the interface speaks, by code: "en", the source texts, and the translations.
QStringList interfaceLanguages();
// The value of --language in arguments (as "--language ru" or "--language=ru"), or empty.
QString languageArgument(const QStringList& arguments);
// The language to show: asked when it is one of interfaceLanguages(), else the first of the
// system's languages the interface speaks, else English.
QString interfaceLanguage(const QString& asked, const QLocale& system);

// The translators of one language, installed into the running application on request (again
// into each application object of the process: an application forgets them as it ends).
class InterfaceTranslation {
public:
    explicit InterfaceTranslation(const QString& language);
    void install();

private:
    QTranslator program_;
    QTranslator qt_;
};
