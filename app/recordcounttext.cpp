#include "app/recordcounttext.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <climits>

namespace {
// The texts of a number of records in the interface's language.
struct RecordCount {
    Q_DECLARE_TR_FUNCTIONS(RecordCount)
};
}

QString recordCountText(uint32_t count)
{
    // The number is grouped as in the English texts; the translation picks its plural form by it.
    const QString number = QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
    const int form = static_cast<int>(std::min<uint32_t>(count, INT_MAX));
    return (count == 1 ? RecordCount::tr("%1 record", nullptr, form) : RecordCount::tr("%1 records", nullptr, form))
        .arg(number);
}
