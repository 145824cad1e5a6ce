/*
 * Judges each new text of a cell editor as a whole and answers only Acceptable or Invalid, never
 * Intermediate. The control characters of the last accepted text are the state carried from one
 * call to the next.
 */
#include "reportctrl/cp1251validator.h"

#include "reportctrl/cp1251.h"
#include "reportctrl/reportmodel.h"

#include <QApplication>

namespace {
QString controlCharacters(const QString& text)
{
    QString controls;
    for (const QChar c : text)
        if (c.unicode() < 0x20)
            controls.append(c);
    return controls;
}

// True when every character of part appears in whole, in the same order.
bool isSubsequence(const QString& part, const QString& whole)
{
    // The search resumes after each match, so a character of whole is used once: two tabs do not
    // fit into a text that held one.
    qsizetype next = 0;
    for (const QChar c : part) {
        next = whole.indexOf(c, next);
        if (next < 0)
            return false;
        ++next;
    }
    return true;
}
}

Cp1251Validator::Cp1251Validator(const QString& start, QObject* parent, std::function<void()> refused)
    : QValidator(parent), controls_(controlCharacters(start)), refused_(std::move(refused))
{
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const
{
    QByteArray bytes;
    QString controls = controlCharacters(input);
    if (encodeCp1251(input, bytes) && bytes.size() <= CReportModel::maxCellText
        && isSubsequence(controls, controls_)) {
        // The allowance only shrinks: a tab that an accepted edit removed cannot be entered again.
        controls_ = std::move(controls);
        return Acceptable;
    }
    QApplication::beep();
    if (refused_)
        refused_();
    return Invalid;
}
