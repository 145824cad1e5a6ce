// Cp1251Validator: lets a cell editor hold only text of code page 1251, no control characters
// but those the cell already held, and at most a cell's 255 bytes; anything else typed or
// pasted is refused with a beep, and the owner told.
#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class Cp1251Validator : public QValidator {
    Q_OBJECT
public:
    // start: the text the editor opens with; its control characters (below U+0020) may stay.
    // refused, when given, is called after each refusal's beep.
    Cp1251Validator(const QString& start, QObject* parent, std::function<void()> refused = {});

    // Acceptable input becomes the text whose control characters the next input may keep.
    State validate(QString& input, int& position) const override;

private:
    // The control characters of the text last accepted, in order: an edit may remove them,
    // never add one.
    mutable QString controls_;
    std::function<void()> refused_;
};
