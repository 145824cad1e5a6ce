// The column layouts the user gave the record views, kept in the application's settings by
// game folder, never in a game's settings files.
#pragma once

#include "dataset/recordkind.h"

#include <QString>

class QSettings;

// The layouts of this many game folders are kept: those kept last.
constexpr int keptGameFolders = 20;

// The layout text of kind's view kept for the game folder (ReportColumns::save); empty when
// none. A folder with no layouts kept takes those kept before layouts were kept by folder.
QString keptColumnLayout(QSettings& settings, const QString& folder, RecordKind kind);
// Keeps the layout of kind's view for the game folder (empty: none), which becomes the folder
// kept last; the folder kept first goes when more than keptGameFolders are kept. A folder is
// named by its canonical path, so another path to it finds the same layouts.
void keepColumnLayout(QSettings& settings, const QString& folder, RecordKind kind, const QString& layout);
