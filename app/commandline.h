// The editor's command line: an optional game folder, --language, --help and --version, and Qt's
// standard options (-style, -platform, -reverse, ...), which are left to QApplication.
#pragma once

#include <QStringList>

// Parses arguments (the program name first). --help and --version print and end the program,
// as does a usage error (with status 1). A game folder given makes it the program's folder;
// true when one was given.
bool processCommandLine(const QStringList& arguments);
