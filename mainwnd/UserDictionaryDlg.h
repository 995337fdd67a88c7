#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class SpellService;

// "User Dictionary" of the spelling page: the user's own words, which the
// spelling service stores at once as they are added or removed.
class CUserDictionaryDlg : public QDialog
{
    Q_OBJECT

public:
    CUserDictionaryDlg(SpellService& service, QWidget* parent = nullptr);

    void OnAdd();
    void OnRemove();

    QLineEdit* m_editWord = nullptr;
    QListWidget* m_lstWords = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;

private:
    void FillWords(const QString& current = QString());
    void ReportFailure();

    SpellService& m_Service;
};
