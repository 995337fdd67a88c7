#pragma once

#include <QDialog>
#include <QTextDocument>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The Find and Replace dialogs of the view's Edit menu: modeless, searching
// from the caret without wrapping round; a search that finds nothing beeps.
class CFindReplaceDlg : public QDialog
{
    Q_OBJECT

public:
    CFindReplaceDlg(QTextEdit* edit, bool replace, QWidget* parent = nullptr);

    bool IsReplace() const { return m_bReplace; }
    // The last search again (F3); false when there was none or nothing was found.
    bool FindNext();
    void Replace();
    // Every match from the top of the document; returns how many were replaced.
    int ReplaceAll();

    QLineEdit* FindWhat() const { return m_edtFind; }
    QLineEdit* ReplaceWith() const { return m_edtReplace; }
    QCheckBox* MatchCase() const { return m_chkCase; }
    QCheckBox* WholeWord() const { return m_chkWord; }

private:
    QTextDocument::FindFlags Flags(bool backward) const;
    bool SelectionMatches() const;
    void UpdateButtons();

    QTextEdit* m_pEdit;
    bool m_bReplace;
    QLineEdit* m_edtFind = nullptr;
    QLineEdit* m_edtReplace = nullptr;
    QCheckBox* m_chkWord = nullptr;
    QCheckBox* m_chkCase = nullptr;
    QRadioButton* m_radUp = nullptr;
    QPushButton* m_btnFind = nullptr;
    QPushButton* m_btnReplace = nullptr;
    QPushButton* m_btnReplaceAll = nullptr;
};
