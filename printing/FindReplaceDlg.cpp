/*
 * Builds one modeless dialog in two shapes, Find or Replace, and runs its searches on the text
 * editor it was given. Typing in the search field switches the buttons on and off, and a search
 * reads the field and the check boxes anew. The editor's selection carries the progress: a match
 * becomes the selection, the next search leaves from it, and a single replacement overwrites it.
 * Replace All instead works on the document directly, from its start.
 */
#include "printing/FindReplaceDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

// The mode is fixed here: the direction buttons exist only for Find, the replacement field and its
// two buttons only for Replace. Pointers to absent widgets stay null, which the other methods test
// for. The editor is used unchecked and must outlive the dialog.
CFindReplaceDlg::CFindReplaceDlg(QTextEdit* edit, bool replace, QWidget* parent)
    : QDialog(parent), m_pEdit(edit), m_bReplace(replace)
{
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);

    auto* fields = new QGridLayout;
    m_edtFind = new QLineEdit(this);
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(m_edtFind);
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_edtFind, 0, 1);
    if (replace)
    {
        m_edtReplace = new QLineEdit(this);
        auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        replaceLabel->setBuddy(m_edtReplace);
        fields->addWidget(replaceLabel, 1, 0);
        fields->addWidget(m_edtReplace, 1, 1);
    }
    m_chkWord = new QCheckBox(QStringLiteral("Match &whole word only"), this);
    m_chkCase = new QCheckBox(QStringLiteral("Match &case"), this);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_chkWord);
    checks->addWidget(m_chkCase);
    options->addLayout(checks);
    if (!replace)
    {
        auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
        auto* directionLayout = new QHBoxLayout(direction);
        m_radUp = new QRadioButton(QStringLiteral("&Up"), direction);
        auto* down = new QRadioButton(QStringLiteral("&Down"), direction);
        down->setChecked(true);
        directionLayout->addWidget(m_radUp);
        directionLayout->addWidget(down);
        options->addWidget(direction);
    }
    left->addLayout(options);

    auto* buttons = new QVBoxLayout;
    m_btnFind = new QPushButton(QStringLiteral("&Find Next"), this);
    m_btnFind->setDefault(true);
    buttons->addWidget(m_btnFind);
    connect(m_btnFind, &QPushButton::clicked, this, [this] { FindNext(); });
    if (replace)
    {
        m_btnReplace = new QPushButton(QStringLiteral("&Replace"), this);
        m_btnReplaceAll = new QPushButton(QStringLiteral("Replace &All"), this);
        buttons->addWidget(m_btnReplace);
        buttons->addWidget(m_btnReplaceAll);
        connect(m_btnReplace, &QPushButton::clicked, this, &CFindReplaceDlg::Replace);
        connect(m_btnReplaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cancel);
    buttons->addStretch();
    // Hiding keeps the search text and options, so the search can be repeated from outside while
    // the dialog is closed.
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    // The selected word is what the user most likely looks for.
    const QString selected = edit->textCursor().selectedText();
    // Qt marks a paragraph break in selected text with U+2029. A selection holding one does not
    // suit a one-line field, so the field then stays empty.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_edtFind->setText(selected);
    connect(m_edtFind, &QLineEdit::textChanged, this, &CFindReplaceDlg::UpdateButtons);
    // The field was filled before the signal was connected, so the buttons need this first update.
    UpdateButtons();
}

void CFindReplaceDlg::UpdateButtons()
{
    const bool any = !m_edtFind->text().isEmpty();
    m_btnFind->setEnabled(any);
    if (m_btnReplace)
    {
        m_btnReplace->setEnabled(any);
        m_btnReplaceAll->setEnabled(any);
    }
}

QTextDocument::FindFlags CFindReplaceDlg::Flags(bool backward) const
{
    QTextDocument::FindFlags flags;
    if (m_chkCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (m_chkWord->isChecked())
        flags |= QTextDocument::FindWholeWords;
    if (backward)
        flags |= QTextDocument::FindBackward;
    return flags;
}

bool CFindReplaceDlg::FindNext()
{
    const QString text = m_edtFind->text();
    if (text.isEmpty())
        return false;
    const bool backward = m_radUp && m_radUp->isChecked();
    // A forward search starts at the end of the selection, a backward one at its start, so
    // repeating it moves on. With "ab ab" and the caret at 0, "ab" is found at 0-2, then at 3-5; a
    // third search fails and leaves the selection there.
    const QTextCursor found = m_pEdit->document()->find(text, m_pEdit->textCursor(), Flags(backward));
    if (found.isNull())
    {
        QApplication::beep();
        return false;
    }
    m_pEdit->setTextCursor(found);
    return true;
}

bool CFindReplaceDlg::SelectionMatches() const
{
    const QString selected = m_pEdit->textCursor().selectedText();
    const Qt::CaseSensitivity cs = m_chkCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return !selected.isEmpty() && selected.compare(m_edtFind->text(), cs) == 0;
}

void CFindReplaceDlg::Replace()
{
    // Only a selection equal to the search text is overwritten; otherwise the click merely finds
    // the next match. In "cat cat" with the caret at 0, the first click selects a "cat" and the
    // second replaces it and selects the other.
    if (SelectionMatches())
        m_pEdit->textCursor().insertText(m_edtReplace ? m_edtReplace->text() : QString());
    FindNext();
}

int CFindReplaceDlg::ReplaceAll()
{
    const QString text = m_edtFind->text();
    if (text.isEmpty())
        return 0;
    QTextDocument* document = m_pEdit->document();
    QTextCursor edit(document);
    // The block belongs to the document, so edits made through the other cursor join it and one
    // undo takes them all back.
    edit.beginEditBlock();
    int count = 0;
    QTextCursor found = document->find(text, 0, Flags(false));
    while (!found.isNull())
    {
        found.insertText(m_edtReplace ? m_edtReplace->text() : QString());
        ++count;
        // After the insertion the cursor stands behind the new text, which is therefore not
        // searched again. Replacing "a" by "aa" in "aba" gives "aaba", then "aabaa", and ends with
        // a count of 2.
        found = document->find(text, found, Flags(false));
    }
    edit.endEditBlock();
    if (count == 0)
        QApplication::beep();
    return count;
}
