// The framework's message box and string-table texts.
#pragma once

#include <QMessageBox>
#include <QString>

#include <cstdint>

// The string-table text numbered number (the table holds ASCII texts), or an empty string.
QString resourceString(uint32_t number);
// The application title, string AFX_IDS_APP_TITLE.
QString applicationTitle();

// Shows text in a modal message box captioned with the application title, over the main
// window when there is one; returns the button chosen.
int AfxMessageBox(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok);
