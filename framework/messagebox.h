// The framework's message box.
#pragma once

#include <QMessageBox>
#include <QString>

#include <utility>
#include <vector>

// Shows text in a modal message box captioned with the application title, over the main
// window when there is one; returns the button chosen. A text longer than a screenful, or
// with a line of more than 200 characters, shows its first lines, and the whole (its first
// megabyte) in the box's details, which scroll. Enter chooses defaultButton (Qt's
// choice when it is NoButton).
int AfxMessageBox(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
// The same, with buttons of buttons captioned as captions says (the others keep Qt's caption).
int AfxMessageBox(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton,
                  const std::vector<std::pair<QMessageBox::StandardButton, QString>>& captions);
