// The framework's message box.
#pragma once

#include <QMessageBox>
#include <QString>

// Shows text in a modal message box captioned with the application title, over the main
// window when there is one; returns the button chosen. Enter chooses defaultButton (Qt's
// choice when it is NoButton).
int AfxMessageBox(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
