// The texts of the program's string table as QString.
#pragma once

#include <QString>

#include <cstdint>

// The string-table text numbered number (the table holds ASCII texts), or an empty string.
QString resourceString(uint32_t number);
// The application title, string AFX_IDS_APP_TITLE.
QString applicationTitle();
