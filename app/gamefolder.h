// The game folder: whether it holds a data file, and the folder the user chooses for it.
#pragma once

#include <QString>

class QSettings;
class QWidget;

// The data file data/GameData/Data.set exists below folder.
bool holdsDataFile(const QString& folder);
// Asks for the game folder with the desktop's folder chooser, starting at the last folder
// chosen (kept in settings, which may be null), until the user picks one that holds a data file
// or cancels; a folder without one is told and asked again. The folder picked is kept as the
// last one; empty when cancelled.
QString chooseGameFolder(QWidget* parent, QSettings* settings);
