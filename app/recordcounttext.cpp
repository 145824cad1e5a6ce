#include "app/recordcounttext.h"

#include <QLocale>

QString recordCountText(uint32_t count)
{
    // The program's texts are English, and so is the grouping of their numbers.
    const QString number = QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
    return number + (count == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
}
