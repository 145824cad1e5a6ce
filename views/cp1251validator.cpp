/*
 * Encodes the editor's text and measures the result in bytes; answering Invalid makes the editor
 * keep its former text.
 */
#include "cp1251validator.h"

#include "cp1251.h"
#include "reportmodel.h"

#include <QApplication>

Cp1251Validator::Cp1251Validator(QObject* parent) : QValidator(parent)
{
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const
{
    QByteArray bytes;
    if (encodeCp1251(input, bytes) && bytes.size() <= CReportModel::maxCellText)
        return Acceptable;
    QApplication::beep();
    return Invalid;
}
