// Cp1251Validator: lets a cell editor hold only text of code page 1251, no control characters
// but those the cell already held, and at most a cell's 255 bytes; anything else typed or
// pasted is refused with a beep.
#pragma once

#include <QString>
#include <QValidator>

class Cp1251Validator : public QValidator {
    Q_OBJECT
public:
    // start: the text the editor opens with; its control characters (below U+0020) may stay.
    Cp1251Validator(const QString& start, QObject* parent);

    // Acceptable input becomes the text whose control characters the next input may keep.
    State validate(QString& input, int& position) const override;

private:
    // The control characters of the text last accepted, in order: an edit may remove them,
    // never add one.
    mutable QString controls_;
};
