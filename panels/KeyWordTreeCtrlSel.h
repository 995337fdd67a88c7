#pragma once

#include "panels/KeyWordSelectionModel.h"
#include "panels/SelTreeCtrl.h"

#include <QIcon>
#include <QList>

// The key-word tree of the side bar's key-words page: one item per key word.
// Clicks pick and drop the notes of a word; its menu also attaches a word to
// every note of the current list or removes it, which saves those notes.
class CKeyWordTreeCtrlSel : public CSelTreeCtrl
{
    Q_OBJECT

public:
    explicit CKeyWordTreeCtrlSel(QWidget* parent = nullptr);

    // Looks, images and colours; once, by the page that hosts the tree.
    void Init(QWidget* page);
    // Rebuilds the tree from a copy of the index; noteIds (the current list)
    // become the selection.
    void Fill(CKeyWordList index, CIdList noteIds);
    void ShowNote(int noteId);
    void EnsureSelectionVisible();
    // Attaches the word to, or removes it from, every note of the current
    // list and saves them; notes that could not be saved are reported.
    void ApplyKeyWordToListNotes(CKeyWord word, bool attach);

    void PrintNotes(CIdList noteIds);
    void ExportNotes(CIdList noteIds);
    void DeleteNotes(CIdList noteIds);

    const CKeyWordSelectionModel& Model() const { return m_model; }

    void OnLButtonDown(const QPoint& point) override;
    void OnRButtonDown(const QPoint& point, const QPoint& global) override;

protected:
    void Sync() override;

private:
    CKeyWordSelectionModel m_model;
    QList<QIcon> m_images;
    QWidget* m_pPage = nullptr;
};
