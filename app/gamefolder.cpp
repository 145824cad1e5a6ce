/*
 * Runs the folder chooser in a loop whose exit test is the same data file check that other code
 * can call alone, and remembers in the settings only a folder that passed it.
 */
#include "app/gamefolder.h"

#include "framework/messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {
// The texts of the game folder's choice in the interface's language.
struct GameFolder {
    Q_DECLARE_TR_FUNCTIONS(GameFolder)
};

const QString lastFolderKey = QStringLiteral("Game/LastFolder");
}

bool holdsDataFile(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("data/GameData/Data.set"))).isFile();
}

QString chooseGameFolder(QWidget* parent, QSettings* settings)
{
    QString start = settings ? settings->value(lastFolderKey).toString() : QString();
    // A remembered folder may be gone since the last run, or none was kept yet; the chooser then
    // starts at the home directory.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    for (;;) {
        const QString folder = QFileDialog::getExistingDirectory(parent, GameFolder::tr("Open Game Folder"), start);
        if (folder.isEmpty())
            return {};
        if (holdsDataFile(folder)) {
            if (settings)
                settings->setValue(lastFolderKey, folder);
            return folder;
        }
        AfxMessageBox(GameFolder::tr("There is no data/GameData/Data.set in %1.\nChoose the game's installation folder.")
                          .arg(QDir::toNativeSeparators(folder)),
                      QMessageBox::Warning);
        // The next round opens at the refused folder, so a near miss can be corrected from there.
        start = folder;
    }
}
