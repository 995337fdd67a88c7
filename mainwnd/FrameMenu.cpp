/*
 * Supplies the main window's menu and shortcuts as plain tables, built afresh on each call. An
 * item names its popup by an index into PopupTitles(), and items and accelerators name their
 * commands by the same family of ids. StatusTip() cuts the status-bar part out of an item's
 * prompt.
 */
#include "mainwnd/FrameMenu.h"

#include "mainwnd/MainFrameTypes.h"

namespace FrameMenu
{
namespace
{
// The values are positions in PopupTitles(), so both lists must keep the same order; a popup
// inserted in only one of them would shift the items after it under the wrong title.
enum Popup
{
    File,
    Options,
    Notes,
    Sources,
    Categories,
    Help
};
} // namespace

QStringList PopupTitles()
{
    return {QStringLiteral(" &File "),   QStringLiteral(" &Options"),    QStringLiteral(" Notes "),
            QStringLiteral(" Sources "), QStringLiteral(" Categories "), QStringLiteral(" &Help ")};
}

// An empty prompt means the item has no status text. The backslash in "Save\\Print" is a literal
// character, not the '\n' separator, so that prompt is status text throughout.
QList<Item> Items()
{
    return {
        {File, "Save/Print Current Notes...", ID_FILE_SAVEPRINT,
         "Save/Print Current List\nSave/Print Current List", true},
        {File, "Create Bibliography...", ID_FILE_CREATE_BIBLIOGRAPHY, "Save\\Print Current Sources", true},
        {File, "Export Current Notes...", ID_FILE_EXPORT_NOTES, "Export current notes list\nExport Notes",
         false},
        {File, "Backup All Notes...", ID_FILE_BACKUP_NOTES, QString(), true},
        {File, "Import Notes...", ID_FILE_IMPORT_NOTES, "Import Notes\nImport Notes", true},
        {File, "E&xit", ID_APP_EXIT, "Quit the application\nExit", false},
        {Options, "Edit Options...", ID_OPTIONS_EDIT, "Set Program options", false},
        {Notes, "Add Note...", ID_NOTES_ADD, "Add New Note\nAdd New Note", false},
        {Notes, "Delete Note", ID_NOTES_DELETE, "Permanently Delete Selected Note", true},
        {Notes, "Clear Current Notes", ID_NOTES_CLEAR_CURRENT,
         "Clear the current list of notes\nClear Current Notes", true},
        {Notes, "Delete Current Notes", ID_NOTES_DELETE_CURRENT,
         "Permanently delete current notes\nPermanently delete current notes", false},
        {Sources, "View Sources...", ID_SOURCES_VIEW, "View Sources\nView Sources", false},
        {Categories, "Edit Category Trees...", ID_CATEGORIES_EDIT_TREES,
         "View the tree of all note categories\nEdit Category Trees", false},
        {Help, "&About Tallowin...", ID_APP_ABOUT, "Show the program's version\nAbout", false},
        {Help, "Check for program updates....", ID_HELP_CHECK_UPDATES,
         "Check for newer versions of Tallowin\nCheck for updates", true},
        {Help, "User's Manual (.pdf)...", ID_HELP_USERS_MANUAL, QString(), false},
        {Help, "View Online Tutorial Videos...", ID_HELP_TUTORIAL_VIDEOS, QString(), false},
    };
}

// The keys of one command are alternatives, each a QKeySequence of its own; two combinations
// inside a single sequence would have to be typed one after the other. These ids have no entry in
// Items().
QList<Accelerator> Accelerators()
{
    using K = QKeySequence;
    return {
        {ID_FILE_NEW, {K(Qt::CTRL | Qt::Key_N)}},
        {ID_FILE_OPEN, {K(Qt::CTRL | Qt::Key_O)}},
        {ID_FILE_SAVE, {K(Qt::CTRL | Qt::Key_S)}},
        {ID_FILE_PRINT, {K(Qt::CTRL | Qt::Key_P)}},
        {ID_EDIT_UNDO, {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)}},
        {ID_EDIT_CUT, {K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_EDIT_COPY, {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)}},
        {ID_EDIT_PASTE, {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_NEXT_PANE, {K(Qt::Key_F6)}},
        {ID_PREV_PANE, {K(Qt::SHIFT | Qt::Key_F6)}},
    };
}

// A prompt without '\n' comes back whole and an empty one stays empty; "Export current notes
// list\nExport Notes" gives "Export current notes list".
QString StatusTip(const QString& prompt)
{
    return prompt.section(QLatin1Char('\n'), 0, 0);
}
} // namespace FrameMenu
