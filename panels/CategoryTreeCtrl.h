#pragma once

#include "notesdb/NoteCategories.h"

#include <QPointer>
#include <QTreeWidget>

class QComboBox;

// The category path of one note as a chain of four items, level 1 at the top.
// Clicking a level opens an in-place combo of the names that exist at that
// level; picking or typing a name resets the deeper levels. The control edits
// its own copy of the note's categories, which StoreLevels hands back.
class CCategoryTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    enum
    {
        IDC_LEVEL_COMBO = 2314
    };

    explicit CCategoryTreeCtrl(QWidget* parent = nullptr);
    ~CCategoryTreeCtrl() override;

    // Once per hosting dialog: font, colours, images and the four items.
    void Init(QWidget* owner);
    void Fill(CNoteCategories categories);
    // Four records for the levels 0 to 3, each with the level above as parent.
    void StoreLevels(CNoteCategories& out) const;
    void ShowLevelCombo(int level);

    QComboBox* LevelCombo() const { return m_cboLevel; }
    int EditedLevel() const { return m_nEditedLevel; }
    const CNoteCategories& WorkingCategories() const { return m_Categories; }
    // The item at a position of the chain (0 to 3), null outside it.
    QTreeWidgetItem* ChainItem(int position) const;
    // Where the level's name starts: the combo opens over it.
    QRect LabelRect(const QTreeWidgetItem* item) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnCbnEditupdateCombo(const QString& text);
    void OnCbnSelchangeCombo(int index);
    void OnCbnKillfocusCombo(QWidget* now);
    void ChooseName(QString text);
    void HideCombo();
    bool IsComboWidget(const QWidget* widget) const;
    // The parent whose names the level's combo offers; empty for level 1.
    QString ParentNameOf(int level) const;

    QPointer<QWidget> m_pOwner;
    QList<QIcon> m_ImageList;
    CNoteCategories m_Categories;
    QComboBox* m_cboLevel = nullptr;
    int m_nEditedLevel = -1;
    QMetaObject::Connection m_focusWatch;
};
