// The program's own resource and command numbers.
#pragma once

#include "framework/frameresource.h"

#include <cstdint>

enum : uint32_t {
    IDD_ABOUTBOX = 100,
    IDR_MAINFRAME = 128,
    ID_FILE_RESTORE = 32771,
    ID_NEXT_TAB = 32772,
    ID_PREV_TAB = 32773,
    ID_VIEW_RESET_COLUMNS = 32774,
    ID_INDICATOR_RECORDS = 32775,
    ID_FILE_IMPORT = 32780,
    ID_VIEW_COMPARE_BACKUP = 32781,
    ID_EDIT_CHANGE_CELLS = 32782,
    ID_EDIT_FILL_DOWN = 32783,
    ID_INDICATOR_STATISTICS = 32784,
    ID_FILE_EXPORT_SPREADSHEET = 32786,
};

// The resource path of one of the program's icons, by name: SVG, or PNG at 1x and 2x where Qt
// draws no SVG (the Windows build); LUM_ICON_FORMAT says which.
#define ICON_PATH(name) ":/icons/" name "." LUM_ICON_FORMAT

// The main frame's menu, accelerators, toolbar, indicators and icon (resource IDR_MAINFRAME).
extern const FrameResource mainFrameResource;
// Makes the program's string table the one that texts are looked up in.
void registerResources();
