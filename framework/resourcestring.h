// The texts of the program's string table as QString.
#pragma once

#include <QString>

#include <cstdint>

// The string-table text numbered number (the table holds ASCII texts, marked for translation in
// the context "Resources") in the interface's language, or an empty string.
QString resourceString(uint32_t number);
// The application title, string AFX_IDS_APP_TITLE.
QString applicationTitle();
