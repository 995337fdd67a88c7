#pragma once

#include <QDialog>

class QLabel;
class QMovie;

// The busy notice: a small captionless window with a looping animation and one
// line of text, shown while long operations block the interface. The user
// cannot close it.
class CNotificationDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CNotificationDlg(QWidget* parent = nullptr);

    // Shows the text at once (the caller usually blocks right after) and plays
    // the animation again.
    void SetMessage(const QString& text);
    QString Message() const { return m_strMessage; }
    // Null when "Data Files/ProgVid.gif" could not be opened.
    QMovie* Animation() const { return m_movie; }

public slots:
    void accept() override {}
    void reject() override {}

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CenterOnParent();
    void PlayAnimation();

    QString m_strMessage;
    QLabel* m_stcMessage = nullptr; // 1026
    QLabel* m_aniBusy = nullptr;    // 1168
    QMovie* m_movie = nullptr;
};
