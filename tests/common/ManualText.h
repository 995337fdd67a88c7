#pragma once

// What the user's manual calls the controls of a window, and what the window
// itself shows, so that tests can hold the two together.

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

namespace ManualText
{
// A control's text as the user reads it: no accelerator marks, no shortcut
// after a tab, white space folded.
inline QString AsShown(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text.simplified();
}

// The names the manual sets in bold in the section under heading, up to the
// next heading of any level. Paths through the main window's menus ("File >
// Exit") name another window and are left out.
inline QStringList BoldNames(const QString& heading)
{
    QFile file(QStringLiteral(TW_DEFAULT_SOURCE_DIR "/manual/UsersManual.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(u'\n' + heading + u'\n');
    if (start < 0)
        return {};
    qsizetype end = text.indexOf(QStringLiteral("\n#"), start + heading.size() + 1);
    if (end < 0)
        end = text.size();
    const QString section = text.mid(start, end - start);

    static const QRegularExpression bold(QStringLiteral("\\*\\*(.+?)\\*\\*"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList names;
    for (auto it = bold.globalMatch(section); it.hasNext();)
    {
        QString name = it.next().captured(1).simplified();
        name.replace(QStringLiteral("\\<"), QStringLiteral("<"))
            .replace(QStringLiteral("\\>"), QStringLiteral(">"));
        if (!name.contains(QStringLiteral(" > ")))
            names << name;
    }
    return names;
}

// Every text the window shows as the name of a control: its title, buttons
// (a skinned one by its tool tip), labels, group boxes, tabs, list headers, and the texts and tool tips of
// its menu and tool-bar actions.
inline QStringList ShownTexts(const QWidget& window)
{
    QStringList texts{AsShown(window.windowTitle())};
    // A skinned button shows its name in its picture, which its tool tip
    // repeats; the text it may carry is never drawn.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << AsShown(button->inherits("CBitmapButtonBase") ? button->toolTip() : button->text());
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << AsShown(label->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts << AsShown(group->title());
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << AsShown(tabs->tabText(i));
    for (const QTreeWidget* tree : window.findChildren<QTreeWidget*>())
        for (int i = 0; i < tree->columnCount(); ++i)
            texts << AsShown(tree->headerItem()->text(i));
    QList<QAction*> actions = window.findChildren<QAction*>();
    for (const QWidget* widget : window.findChildren<QWidget*>())
        actions << widget->actions();
    for (const QAction* action : actions)
        texts << AsShown(action->text()) << AsShown(action->toolTip());
    return texts;
}

// The manual's names in the section that are not among the texts shown; a
// trailing colon is the manual's punctuation as often as the label's.
inline QStringList NotShown(const QString& heading, QStringList shown)
{
    auto bare = [](const QString& text) { return text.endsWith(u':') ? text.chopped(1) : text; };
    for (QString& text : shown)
        text = bare(text);
    QStringList missing;
    for (const QString& name : BoldNames(heading))
        if (!shown.contains(bare(name)))
            missing << name;
    return missing;
}
} // namespace ManualText
