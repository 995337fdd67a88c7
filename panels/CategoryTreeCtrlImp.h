#pragma once

#include "notesdb/NoteCategories.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTreeWidget>

// The category path the import dialog applies to the checked notes: four
// nested level items, white on navy, each showing its choice (a category
// name, "<SET UNASSIGNED>" or "<DO NOT MODIFY>"). Clicking a level picks it
// for the dialog's combo; a level below one set unassigned cannot be picked.
class CCategoryTreeCtrlImp : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CCategoryTreeCtrlImp(QWidget* parent = nullptr);
    ~CCategoryTreeCtrlImp() override;

    void Init(QWidget* notify);
    // Shows the choices of the path; the item of level select is selected.
    void Fill(CNoteCategories path, int select);
    // Applies the shown choices to a note's levels; true when a level changed.
    bool ApplyToNoteCategories(CNoteCategories& categories) const;

    const CNoteCategories& ShownPath() const { return m_Path; }
    // The item of a level (0 to 3), null outside the chain.
    QTreeWidgetItem* LevelItem(int level) const;

signals:
    // A level was picked (0 to 3), or -1 when the click picked none.
    void categoryPicked(int level);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> m_pNotify;
    QList<QIcon> m_ImageList;
    CNoteCategories m_Path;
};

// The choices of the import dialog's category path.
inline const QString DO_NOT_MODIFY_NAME = QStringLiteral("<DO NOT MODIFY>");
inline const QString SET_UNASSIGNED_NAME = QStringLiteral("<SET UNASSIGNED>");
