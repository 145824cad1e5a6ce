// LanguageMenu: View > Language, the interface's language of the next start (the system's or
// one named), kept in the settings.
#pragma once

#include <QMenu>

class QSettings;

class LanguageMenu : public QMenu {
    Q_OBJECT
public:
    LanguageMenu(QSettings* settings, QWidget* parent);
};
