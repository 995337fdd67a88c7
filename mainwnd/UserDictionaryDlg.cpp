/*
 * Lets the user view, add and remove the words of the spelling service's user list. The service
 * holds the real list and the widget is only a copy, rebuilt by FillWords after a change. Since
 * OnAdd and OnRemove act at once, closing the dialog has nothing to save or undo.
 */
#include "mainwnd/UserDictionaryDlg.h"

#include "platform/Prompts.h"
#include "platform/spell/SpellService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

CUserDictionaryDlg::CUserDictionaryDlg(SpellService& service, QWidget* parent)
    : QDialog(parent), m_Service(service)
{
    setWindowTitle(QStringLiteral("User Dictionary"));
    m_editWord = new QLineEdit(this);
    m_btnAdd = new QPushButton(QStringLiteral("Add"), this);
    m_lstWords = new QListWidget(this);
    // The widget sorts the words itself, so the order in which the service returns them does not
    // matter.
    m_lstWords->setSortingEnabled(true);
    m_btnRemove = new QPushButton(QStringLiteral("Remove"), this);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Word:"), this), 0, 0);
    grid->addWidget(m_editWord, 0, 1);
    grid->addWidget(m_btnAdd, 0, 2);
    grid->addWidget(m_lstWords, 1, 0, 1, 2);
    grid->addWidget(m_btnRemove, 1, 2, Qt::AlignTop);
    grid->addWidget(close, 2, 0, 1, 3);

    // Enter in the word field adds the word rather than closing the dialog.
    m_btnAdd->setDefault(true);
    connect(m_btnAdd, &QPushButton::clicked, this, &CUserDictionaryDlg::OnAdd);
    connect(m_editWord, &QLineEdit::returnPressed, this, &CUserDictionaryDlg::OnAdd);
    connect(m_btnRemove, &QPushButton::clicked, this, &CUserDictionaryDlg::OnRemove);
    connect(close, &QDialogButtonBox::rejected, this, &CUserDictionaryDlg::reject);
    connect(m_lstWords, &QListWidget::itemSelectionChanged, this,
            [this] { m_btnRemove->setEnabled(!m_lstWords->selectedItems().isEmpty()); });
    FillWords();
}

// Rebuilds the list and selects current if an entry matches it exactly; otherwise no word is
// selected by this call. All item pointers from before the call are invalid afterwards, as clear
// deletes the items.
void CUserDictionaryDlg::FillWords(const QString& current)
{
    m_lstWords->clear();
    m_lstWords->addItems(m_Service.UserWords());
    const QList<QListWidgetItem*> found = m_lstWords->findItems(current, Qt::MatchExactly);
    if (!found.isEmpty())
        m_lstWords->setCurrentItem(found.first());
    // Set directly as well, so the button is right after a refill even if no selection signal
    // came.
    m_btnRemove->setEnabled(!m_lstWords->selectedItems().isEmpty());
}

void CUserDictionaryDlg::ReportFailure()
{
    Prompts().MessageBox(m_Service.LastError(), QStringLiteral("User Dictionary"), PromptButtons::Ok,
                         PromptIcon::Warning);
}

// Spaces around the word are dropped, and an empty entry is ignored without a message. If the
// service refuses the word, the typed text stays in the field to be corrected.
void CUserDictionaryDlg::OnAdd()
{
    const QString word = m_editWord->text().trimmed();
    if (word.isEmpty())
        return;
    if (!m_Service.AddUserWord(word))
    {
        ReportFailure();
        return;
    }
    m_editWord->clear();
    FillWords(word);
}

// The list is refilled even after a failure, so it shows what the service really holds.
void CUserDictionaryDlg::OnRemove()
{
    const QList<QListWidgetItem*> selected = m_lstWords->selectedItems();
    if (selected.isEmpty())
        return;
    if (!m_Service.RemoveUserWord(selected.first()->text()))
        ReportFailure();
    FillWords();
}
