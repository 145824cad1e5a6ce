#include "app/languagemenu.h"

#include "app/language.h"

#include <QActionGroup>
#include <QLatin1StringView>
#include <QSettings>

namespace {
// Each language is named in its own words, as a reader of it looks for it.
QString nativeName(const QString& language)
{
    return language == QLatin1StringView("ru") ? QStringLiteral("Русский") : QStringLiteral("English");
}
}

LanguageMenu::LanguageMenu(QSettings* settings, QWidget* parent) : QMenu(tr("&Language"), parent)
{
    // The texts already shown are not all redone by a switch, so the choice waits for a start.
    QAction* note = addAction(tr("Takes effect at the next start"));
    note->setEnabled(false);
    addSeparator();
    auto* group = new QActionGroup(this);
    const QString saved = settings ? settings->value(languageKey()).toString() : QString();
    const auto choice = [&](const QString& text, const QString& language) {
        QAction* action = addAction(text);
        action->setCheckable(true);
        action->setChecked(saved == language);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [settings, language] {
            if (!settings)
                return;
            if (language.isEmpty())
                settings->remove(languageKey());
            else
                settings->setValue(languageKey(), language);
            settings->sync();
        });
    };
    choice(tr("&System Language"), QString());
    for (const QString& language : interfaceLanguages())
        choice(nativeName(language), language);
    // A saved language the interface no longer speaks is the system's.
    if (!group->checkedAction())
        group->actions().front()->setChecked(true);
}
