#pragma once

// Command ids of the print/save program's menus, keys and tool bar.
enum PrintCommand : int
{
    ID_CANCEL_EDIT_CNTR = 32768, // Esc, which nothing answers
    ID_INCLUDE_SOURCES = 32772,
    ID_INCLUDE_CATEGORIES = 32774,
    ID_CHANGE_FONT = 32776,
    ID_INCLUDE_ATTACHED_FILES = 32777,
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_PASTE_SPECIAL = 57639,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_FIND = 57636,
    ID_EDIT_REPEAT = 57640,
    ID_EDIT_REPLACE = 57641,
    ID_OLE_INSERT_NEW = 57856,
    ID_OLE_EDIT_LINKS = 57857,
    ID_OLE_EDIT_PROPERTIES = 57860,
};

// The text column of the view, in pixels.
constexpr int kTextColumnWidth = 537;
