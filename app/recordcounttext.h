// recordCountText: a number of records as the status bar says it, "1 record", "1,234 records".
#pragma once

#include <QString>

#include <cstdint>

QString recordCountText(uint32_t count);
