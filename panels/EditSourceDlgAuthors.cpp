// The source editor's two author lists and the author table commands.
#include "panels/EditSourceDlg.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/IdCounter.h"
#include "panels/DragListCtrl.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace
{
const QString kAuthorsFile = QStringLiteral("Data Files/Authors.dat");
// Rows from which a list's vertical scroll bar shows.
constexpr int kAvailableScrollRows = 7;
constexpr int kSourceScrollRows = 6;

// Row captions, the sort order of the available list and the delete question share this text, so a
// change of format affects them together.
QString RowText(const CAuthor& author)
{
    return author.FormatLastFirst(false, true, true);
}

// Null when there is no application object. The commands test for that before they change the
// table, and SaveAuthors relies on their having done so.
CAuthorList* AuthorTable()
{
    return theApp ? &theApp->m_Authors : nullptr;
}

// Rows carry the author's id, not a pointer, so they stay usable when the table is changed or
// restored. RowId reverses this cast, and the two must change together.
void SetRowId(QTreeWidgetItem* row, int id)
{
    CDragListCtrl::SetItemData(row, quint32(id));
}

int RowId(const QTreeWidgetItem* row)
{
    return int(CDragListCtrl::ItemData(row));
}
} // namespace

void CEditSourceDlg::SizeAuthorColumn(QTreeWidget* list, int scrollRows)
{
    // The wider margin leaves room for the scroll bar. In an available list 200 pixels wide, 6
    // rows give a column of 196 and 7 rows one of 179.
    const int margin = list->topLevelItemCount() >= scrollRows ? 21 : 4;
    list->setColumnWidth(0, list->width() - margin);
}

void CEditSourceDlg::SizeAuthorColumns()
{
    SizeAuthorColumn(m_lstAvailable, kAvailableScrollRows);
    SizeAuthorColumn(m_lstSource, kSourceScrollRows);
}

// Divides the table between the two lists: authors the source does not cite go to the left, cited
// ones to the right. The right list follows the order of the source's ids, not that of the table.
void CEditSourceDlg::FillAuthorLists()
{
    m_lstAvailable->clear();
    m_lstSource->clear();
    m_lstAvailable->setHeaderLabels({QStringLiteral("Available Authors:")});
    m_lstSource->setHeaderLabels({QStringLiteral("Source Authors:")});
    if (const CAuthorList* table = AuthorTable())
    {
        for (int i = 0; i < table->GetCount(); ++i)
            if (const CAuthor* author = table->GetAt(i); !m_Source.m_AuthorIds.Contains(author->m_nId))
                AddAvailableRow(*author);
        // Ids the table does not know stay in the source but are not shown.
        for (int i = 0; i < m_Source.m_AuthorIds.GetCount(); ++i)
            if (const CAuthor* author = table->FindById(m_Source.m_AuthorIds.GetAt(i)))
                AddSourceRow(*author);
    }
    m_lstAvailable->clearSelection();
    m_lstAvailable->setCurrentItem(nullptr);
    m_btnUpdate->setEnabled(false);
    m_btnDelete->setEnabled(false);
    SizeAuthorColumns();
}

QTreeWidgetItem* CEditSourceDlg::AddAvailableRow(const CAuthor& author)
{
    // The list is kept sorted ascending without regard to case.
    const QString text = RowText(author);
    // Equal texts count as smaller, so a new row goes after its equals: adding "Adams" to "adams"
    // and "Baker" puts it at position 1.
    int at = 0;
    while (at < m_lstAvailable->topLevelItemCount() &&
           m_lstAvailable->topLevelItem(at)->text(0).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    auto* row = new QTreeWidgetItem(QStringList{text});
    SetRowId(row, author.m_nId);
    // Keeps the insertion from triggering ShowSelectedAuthor, which could overwrite the name
    // edits. Callers that want the row shown use ShowAuthor afterwards.
    const QSignalBlocker block(m_lstAvailable);
    m_lstAvailable->insertTopLevelItem(at, row);
    SizeAuthorColumns();
    return row;
}

// Appends the row as the last author and changes the display only; the caller keeps m_AuthorIds in
// step.
void CEditSourceDlg::AddSourceRow(const CAuthor& author)
{
    auto* row = new QTreeWidgetItem(QStringList{RowText(author)});
    SetRowId(row, author.m_nId);
    m_lstSource->addTopLevelItem(row);
    SizeAuthorColumns();
}

// The pointer leads into the author table, so callers must copy what they need before changing the
// table.
const CAuthor* CEditSourceDlg::SelectedAvailableAuthor() const
{
    const QList<QTreeWidgetItem*> selected = m_lstAvailable->selectedItems();
    const CAuthorList* table = AuthorTable();
    if (selected.isEmpty() || !table)
        return nullptr;
    return table->FindById(RowId(selected.first()));
}

void CEditSourceDlg::ShowSelectedAuthor()
{
    const QList<QTreeWidgetItem*> selected = m_lstAvailable->selectedItems();
    if (selected.isEmpty())
    {
        m_btnUpdate->setEnabled(false);
        m_btnDelete->setEnabled(false);
        m_edtFirst->clear();
        m_edtMiddle->clear();
        m_edtLast->clear();
        return;
    }
    // A row whose author the table no longer knows leaves the edits alone.
    if (const CAuthor* author = SelectedAvailableAuthor())
    {
        m_btnUpdate->setEnabled(true);
        m_btnDelete->setEnabled(true);
        m_edtFirst->setText(author->m_strFirst);
        m_edtMiddle->setText(author->m_strMiddleInitial);
        m_edtLast->setText(author->m_strLast);
    }
}

// Calls ShowSelectedAuthor itself, so the edits and buttons match the row even if selecting it
// emitted no signal.
void CEditSourceDlg::ShowAuthor(QTreeWidgetItem* row)
{
    m_lstAvailable->clearSelection();
    m_lstAvailable->setCurrentItem(row);
    row->setSelected(true);
    m_lstAvailable->scrollToItem(row);
    ShowSelectedAuthor();
}

void CEditSourceDlg::OnAvailableDoubleClicked()
{
    const CAuthor* author = SelectedAvailableAuthor();
    if (!author)
        return;
    const CAuthor chosen = *author;
    // Deleting a QTreeWidgetItem also takes it out of its list. The author's data was copied
    // beforehand for the new row on the other side.
    delete m_lstAvailable->selectedItems().first();
    AddSourceRow(chosen);
    m_Source.m_AuthorIds.AddUnique(CIdList::Id(chosen.m_nId));
    SizeAuthorColumns();
    ShowSelectedAuthor();
    RefreshPreview();
}

void CEditSourceDlg::OnSourceDoubleClicked()
{
    const QList<QTreeWidgetItem*> selected = m_lstSource->selectedItems();
    const CAuthorList* table = AuthorTable();
    if (selected.isEmpty() || !table)
        return;
    const CAuthor* author = table->FindById(RowId(selected.first()));
    if (!author)
        return;
    const CAuthor chosen = *author;
    delete selected.first();
    m_Source.m_AuthorIds.Remove(CIdList::Id(chosen.m_nId));
    // The author returns to its sorted place and is selected there, so it can be updated or
    // deleted straight away.
    ShowAuthor(AddAvailableRow(chosen));
    RefreshPreview();
}

// Takes the author order from the rows after a drag: rows with ids 7, 3 and 5 from top to bottom
// give the id list 7, 3, 5.
void CEditSourceDlg::RebuildAuthorIds()
{
    CIdList ids;
    for (int i = 0; i < m_lstSource->topLevelItemCount(); ++i)
        ids.AddUnique(CIdList::Id(RowId(m_lstSource->topLevelItem(i))));
    m_Source.m_AuthorIds = ids;
    RefreshPreview();
}

// The caller changes the table first and passes a copy taken before the change. On false it must
// leave the lists alone, since they still match the restored table.
bool CEditSourceDlg::SaveAuthors(const CAuthorList& before)
{
    CAuthorList* table = AuthorTable();
    QString error;
    if (table->SaveFile(kAuthorsFile, &error))
        return true;
    // The table stays what its file holds, so no source can cite an author
    // that would be gone at the next start.
    *table = before;
    Prompts().MessageBox(
        QStringLiteral("The authors could not be saved to\n%1\n(%2)\n\nThe change was not made.")
            .arg(theApp->GetFullPath(kAuthorsFile), error),
        QStringLiteral("Authors Not Saved"), PromptButtons::Ok, PromptIcon::Warning);
    return false;
}

void CEditSourceDlg::OnAddAuthor()
{
    CAuthor author;
    author.m_strFirst = m_edtFirst->text().trimmed();
    author.m_strMiddleInitial = m_edtMiddle->text().trimmed();
    author.m_strLast = m_edtLast->text().trimmed();
    CAuthorList* table = AuthorTable();
    // A middle initial alone is not enough for an author; a first or last name is required.
    if (author.m_strFirst.isEmpty() && author.m_strLast.isEmpty())
    {
        QApplication::beep();
        return;
    }
    if (!table)
        return;
    // The counter is ahead of every stored id; the table's own highest id
    // guards a counter that fell behind, which would drop the new author silently.
    const int highest = table->GetMaxId();
    // With the counter at 12 and a highest stored id of 15, counting starts from 15. With the
    // counter at 20 it starts from 20, so the numbers of deleted authors are not given out again.
    const std::optional<int> id = IdCounter::Next(std::max(theApp->m_nMaxAuthorID, highest), highest);
    if (!id)
    {
        Prompts().MessageBox(QStringLiteral("Every author number this database can give has been handed out, "
                                            "so no new author can be added."),
                             QStringLiteral("Author Not Added"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    author.m_nId = *id;
    // The counter is saved before the author. If writing the author file then fails, a number is
    // skipped, which does no harm, whereas using one twice would.
    theApp->m_nMaxAuthorID = author.m_nId;
    theApp->SaveSettings();
    const CAuthorList before = *table;
    table->AddAuthor(author);
    if (!SaveAuthors(before))
        return;
    // The new author is only made available and selected; it joins the source when the user
    // double-clicks it.
    ShowAuthor(AddAvailableRow(author));
    m_lstAvailable->setFocus();
}

void CEditSourceDlg::OnUpdateAuthor()
{
    const QString first = m_edtFirst->text().trimmed();
    const QString middle = m_edtMiddle->text().trimmed();
    const QString last = m_edtLast->text().trimmed();
    CAuthorList* table = AuthorTable();
    if ((first.isEmpty() && last.isEmpty()) || !table)
        return;
    const QList<QTreeWidgetItem*> selected = m_lstAvailable->selectedItems();
    CAuthor* author = selected.isEmpty() ? nullptr : table->FindById(RowId(selected.first()));
    if (!author)
        return;
    // The copy must be taken before the assignments below, because author points into the table
    // and is edited in place.
    const CAuthorList before = *table;
    author->m_strFirst = first;
    author->m_strMiddleInitial = middle;
    author->m_strLast = last;
    const CAuthor updated = *author;
    if (!SaveAuthors(before))
        return;
    // The row is replaced instead of renamed, because a new name may belong at another place in
    // the sorted list.
    delete selected.first();
    ShowAuthor(AddAvailableRow(updated));
    m_lstAvailable->setFocus();
}

// Works on the available list only, so one of the source's own authors has to be moved back there
// before it can be deleted.
void CEditSourceDlg::OnDeleteAuthor()
{
    const CAuthor* author = SelectedAvailableAuthor();
    CAuthorList* table = AuthorTable();
    if (!author || !table)
        return;
    const QString question =
        QStringLiteral(
            "Deleting *%1* will remove it from any sources that contain it.  Do you wish to continue?")
            .arg(RowText(*author));
    if (Prompts().MessageBox(question, QStringLiteral("Delete Author?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return;
    const CAuthorList before = *table;
    // The author pointer must not be used after this call, as its entry is gone from the table.
    table->RemoveById(author->m_nId);
    if (!SaveAuthors(before))
        return;
    delete m_lstAvailable->selectedItems().first();
    SizeAuthorColumns();
    m_lstAvailable->clearSelection();
    // With nothing selected, this empties the name edits and disables Update and Delete.
    ShowSelectedAuthor();
}
