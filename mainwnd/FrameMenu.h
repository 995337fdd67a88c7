#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

// The main window's menu and accelerator tables.
namespace FrameMenu
{
struct Item
{
    int popup; // index into PopupTitles()
    QString text;
    int id;
    // Status-bar prompt; after a '\n' follows the tool tip.
    QString prompt;
    bool separatorAfter;
};

struct Accelerator
{
    int id;
    QList<QKeySequence> keys;
};

QStringList PopupTitles();
QList<Item> Items();
QList<Accelerator> Accelerators();

// The status-bar prompt of a prompt string (the part before '\n').
QString StatusTip(const QString& prompt);
} // namespace FrameMenu
