#pragma once

#include <QFont>
#include <QLineEdit>

// The search bar's text box: it shows the prompt "Search Notes" in italics
// until it gets the focus, and Enter asks the bar to run the search.
class CSearchEditBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit CSearchEditBox(QWidget* parent = nullptr);

    // False while the box shows its prompt.
    bool HasText() const { return m_bHasText; }

signals:
    void searchRun();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPrompt();

    QFont m_fontPrompt;
    QFont m_fontText;
    bool m_bHasText = false;
};
