// The program's resources: string table, menu, accelerator table, toolbar and indicators.
#include "app/resource.h"

#include "framework/commandids.h"

#include "vLib/vstringtable.h"

#include <QtGlobal>

#include <iterator>

namespace {
// Sorted by number.
constexpr vStringTableEntry stringTable[] = {
    {IDR_MAINFRAME, QT_TRANSLATE_NOOP("Resources", "lumEditor\n\nlumEditor\n\n\nlumEditor.Document\nlumEditor Document")},
    {ID_FILE_RESTORE, QT_TRANSLATE_NOOP("Resources", "Restore original game parameters\nRestore")},
    {ID_NEXT_TAB, QT_TRANSLATE_NOOP("Resources", "Switch to the next tab\nNext Tab")},
    {ID_PREV_TAB, QT_TRANSLATE_NOOP("Resources", "Switch to the previous tab\nPrevious Tab")},
    {ID_VIEW_RESET_COLUMNS, QT_TRANSLATE_NOOP("Resources", "Put the columns of this tab back as its .ini file lays them out\nReset Columns")},
    {ID_INDICATOR_RECORDS, QT_TRANSLATE_NOOP("Resources", "9,999,999 records")},
    {ID_FILE_IMPORT, QT_TRANSLATE_NOOP("Resources", "Import the *.txt or *.tsv files of a folder back into the data, after a preview of what changes\nImport")},
    {ID_VIEW_COMPARE_BACKUP, QT_TRANSLATE_NOOP("Resources", "Mark the cells that differ from Data.set.bak instead of the saved file\nCompare with Backup")},
    {ID_EDIT_CHANGE_CELLS, QT_TRANSLATE_NOOP("Resources", "Give the selected cells the value of an expression, such as round(x * 1.1)\nChange Cells")},
    {ID_EDIT_FILL_DOWN, QT_TRANSLATE_NOOP("Resources", "Copy the top selected cell of each column into the selected cells below it\nFill Down")},
    {ID_INDICATOR_STATISTICS, ""},
    {ID_FILE_EXPORT_SPREADSHEET, QT_TRANSLATE_NOOP("Resources", "Export the tables into a folder as *.tsv files a spreadsheet opens right: UTF-8, a header row, hex after 0x\nExport for Spreadsheet")},
    {AFX_IDS_APP_TITLE, QT_TRANSLATE_NOOP("Resources", "DVK lumEditor")},
    {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("Resources", "Ready")},
    {ID_FILE_NEW, QT_TRANSLATE_NOOP("Resources", "Reload data.set file\nReload")},
    {ID_FILE_OPEN, QT_TRANSLATE_NOOP("Resources", "Open the data file of another game folder\nOpen Game Folder")},
    {ID_FILE_SAVE, QT_TRANSLATE_NOOP("Resources", "Save data.set file\nSave")},
    {ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Resources", "Export data to *.txt files\nExport")},
    {ID_EDIT_COPY, QT_TRANSLATE_NOOP("Resources", "Copy the selection and put it on the Clipboard\nCopy")},
    {ID_EDIT_CUT, QT_TRANSLATE_NOOP("Resources", "Cut is not offered: a cell of this file cannot be empty\nCut")},
    {ID_EDIT_FIND, QT_TRANSLATE_NOOP("Resources", "Show only the rows that hold a text\nFind")},
    {ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Resources", "Insert Clipboard contents\nPaste")},
    {ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Resources", "Undo the last action\nUndo")},
    {ID_EDIT_REDO, QT_TRANSLATE_NOOP("Resources", "Redo the previously undone action\nRedo")},
    {ID_APP_ABOUT, QT_TRANSLATE_NOOP("Resources", "Display program information, version number and copyright\nAbout")},
    {ID_APP_EXIT, QT_TRANSLATE_NOOP("Resources", "Quit the application; prompts to save documents\nExit")},
    {ID_NEXT_PANE, QT_TRANSLATE_NOOP("Resources", "Switch to the next window pane\nNext Pane")},
    {ID_PREV_PANE, QT_TRANSLATE_NOOP("Resources", "Switch back to the previous window pane\nPrevious Pane")},
    {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("Resources", "CAP")},
    {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("Resources", "NUM")},
    {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("Resources", "SCRL")},
    {ID_VIEW_TOOLBAR, QT_TRANSLATE_NOOP("Resources", "Show or hide the toolbar\nToggle ToolBar")},
    {ID_VIEW_STATUS_BAR, QT_TRANSLATE_NOOP("Resources", "Show or hide the status bar\nToggle StatusBar")},
};

// Some standard numbers carry other commands here: ID_FILE_NEW reloads and ID_FILE_SAVE_AS
// exports, so search for a handler by its number and not by the label. The text after the tab
// character names the shortcut, which is listed again in accelerators; change both together. Rows
// of nullptr and 0 divide the groups.
constexpr MenuItem fileMenu[] = {
    {QT_TRANSLATE_NOOP("Menu", "&Reload\tCtrl+N"), ID_FILE_NEW},
    {QT_TRANSLATE_NOOP("Menu", "&Open Game Folder...\tCtrl+O"), ID_FILE_OPEN},
    {QT_TRANSLATE_NOOP("Menu", "&Save\tCtrl+S"), ID_FILE_SAVE},
    {QT_TRANSLATE_NOOP("Menu", "&Restore"), ID_FILE_RESTORE},
    {QT_TRANSLATE_NOOP("Menu", "&Export "), ID_FILE_SAVE_AS},
    {QT_TRANSLATE_NOOP("Menu", "Export for S&preadsheet..."), ID_FILE_EXPORT_SPREADSHEET},
    {QT_TRANSLATE_NOOP("Menu", "&Import..."), ID_FILE_IMPORT},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("Menu", "E&xit"), ID_APP_EXIT},
};
// Each item has its own mnemonic letter after the ampersand, U, R, T, C, P, D, H and F, and a new
// item needs one that is still free. Where accelerators binds several keys to a command, the label
// names just one: Redo shows Ctrl+Y and is also on Ctrl+Shift+Z.
constexpr MenuItem editMenu[] = {
    {QT_TRANSLATE_NOOP("Menu", "&Undo\tCtrl+Z"), ID_EDIT_UNDO},
    {QT_TRANSLATE_NOOP("Menu", "&Redo\tCtrl+Y"), ID_EDIT_REDO},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("Menu", "Cu&t\tCtrl+X"), ID_EDIT_CUT},
    {QT_TRANSLATE_NOOP("Menu", "&Copy\tCtrl+C"), ID_EDIT_COPY},
    {QT_TRANSLATE_NOOP("Menu", "&Paste\tCtrl+V"), ID_EDIT_PASTE},
    {QT_TRANSLATE_NOOP("Menu", "Fill &Down\tCtrl+D"), ID_EDIT_FILL_DOWN},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("Menu", "C&hange Cells...\tCtrl+M"), ID_EDIT_CHANGE_CELLS},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("Menu", "&Find...\tCtrl+F"), ID_EDIT_FIND},
};
// CMainFrame::addLanguageMenu() finds this popup by its ID_VIEW_RESET_COLUMNS item and adds the
// language submenu below the last row. Moving that item to another popup would take the submenu
// along, and dropping it would leave the submenu without a place.
constexpr MenuItem viewMenu[] = {
    {QT_TRANSLATE_NOOP("Menu", "&Toolbar"), ID_VIEW_TOOLBAR},
    {QT_TRANSLATE_NOOP("Menu", "&Status Bar"), ID_VIEW_STATUS_BAR},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("Menu", "Reset &Columns"), ID_VIEW_RESET_COLUMNS},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("Menu", "Compare with &Backup"), ID_VIEW_COMPARE_BACKUP},
};
// The same number is used by the last toolbar button, so the menu item and the button lead to one
// command.
constexpr MenuItem helpMenu[] = {
    {QT_TRANSLATE_NOOP("Menu", "&About program..."), ID_APP_ABOUT},
};
// QT_TRANSLATE_NOOP only marks a literal for the translation tools, under the context Menu, and
// leaves it unchanged, which lets a constexpr table hold it. The translated text has to be looked
// up later, when the translators are installed. A title changed here no longer matches its old
// translation and shows in English until that is updated.
constexpr MenuPopup menu[] = {
    {QT_TRANSLATE_NOOP("Menu", "&File"), fileMenu},
    {QT_TRANSLATE_NOOP("Menu", "&Edit"), editMenu},
    {QT_TRANSLATE_NOOP("Menu", "&View"), viewMenu},
    {QT_TRANSLATE_NOOP("Menu", "&Help"), helpMenu},
};

// A command may have several keys, as undo has Ctrl+Z and Alt+Backspace, but no key combination
// appears twice, and a new row should keep it so. F3 and the plain F6 have no modifier to join
// with, so their QKeyCombination is written out. Commands without a row here, such as Restore and
// Import, show no shortcut in their menu label either.
constexpr Accelerator accelerators[] = {
    {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},
    {Qt::CTRL | Qt::Key_S, ID_FILE_SAVE},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO},
    {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, ID_EDIT_REDO},
    {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE},
    {Qt::CTRL | Qt::Key_D, ID_EDIT_FILL_DOWN},
    {Qt::CTRL | Qt::Key_M, ID_EDIT_CHANGE_CELLS},
    {Qt::CTRL | Qt::Key_F, ID_EDIT_FIND},
    {QKeyCombination(Qt::Key_F3), ID_EDIT_FIND},
    {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},
    {Qt::CTRL | Qt::Key_Tab, ID_NEXT_TAB},
    {Qt::CTRL | Qt::Key_PageDown, ID_NEXT_TAB},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, ID_PREV_TAB},
    {Qt::CTRL | Qt::Key_PageUp, ID_PREV_TAB},
};

// ICON_PATH joins string literals while compiling, so its argument must be a literal and not a
// variable: with LUM_ICON_FORMAT as "svg", ICON_PATH("cut") becomes ":/icons/cut.svg". A new
// button needs an icon of that name among the compiled resources. ID_SEPARATOR rows have no icon
// and divide the groups.
constexpr ToolbarButton toolbar[] = {
    {ID_FILE_NEW, ICON_PATH("reload")},
    {ID_FILE_RESTORE, ICON_PATH("restore")},
    {ID_FILE_SAVE, ICON_PATH("save")},
    {ID_SEPARATOR, nullptr},
    {ID_EDIT_CUT, ICON_PATH("cut")},
    {ID_EDIT_COPY, ICON_PATH("copy")},
    {ID_EDIT_PASTE, ICON_PATH("paste")},
    {ID_SEPARATOR, nullptr},
    {ID_EDIT_UNDO, ICON_PATH("undo")},
    {ID_EDIT_REDO, ICON_PATH("redo")},
    {ID_SEPARATOR, nullptr},
    {ID_APP_ABOUT, ICON_PATH("about")},
};

// CMainFrame fills the statistics and record panes by number and not by position, so the order can
// change here without touching its handlers. Taking one of the two out would leave its handler
// without a pane.
constexpr uint32_t indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_STATISTICS,
    ID_INDICATOR_RECORDS,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};
}

// The values go to the members by position, so their order must follow FrameResource. The extern
// declaration in resource.h gives this const object external linkage; without it the object would
// be local to this file, like the tables it gathers.
const FrameResource mainFrameResource = {menu, accelerators, toolbar, indicators, ICON_PATH("lumeditor")};

// Stands outside the unnamed namespace because Q_INIT_RESOURCE cannot be used inside a namespace.
// It must run before the program looks up its texts or icons.
void registerResources()
{
    // The icons are compiled into this library; the call links them into the program.
    Q_INIT_RESOURCE(lumeditor);
    // The count follows the table, so a new row needs no other change, but it must go in at its
    // place by number to keep the order. The table has static storage and stays valid until the
    // program ends.
    registerStringTable(stringTable, std::size(stringTable));
}
