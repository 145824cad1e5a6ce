// Cp1251Validator: lets a cell editor hold only text of code page 1251 and at most a cell's 255
// bytes; anything else typed or pasted is refused with a beep.
#pragma once

#include <QValidator>

class Cp1251Validator : public QValidator {
    Q_OBJECT
public:
    explicit Cp1251Validator(QObject* parent);

    State validate(QString& input, int& position) const override;
};
