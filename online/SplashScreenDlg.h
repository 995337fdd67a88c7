#pragma once

#include <QDialog>

class CViewImageWnd;
class QLabel;

// The splash screen: the picture "Data Files/Splash.bmp" of the program folder
// (or the built-in one) in a borderless window of its size, shown for half a
// second and then the display time, unless clicked away or closed with Esc.
class CSplashScreenDlg : public QDialog
{
    Q_OBJECT

public:
    CSplashScreenDlg(QWidget* parent, const QString& programFolder, int displayTime);

    int exec() override;
    CViewImageWnd* Picture() const { return m_wndPicture; }
    int DisplayTime() const { return m_nDisplayTime; }

public slots:
    // Enter does nothing; Esc still closes.
    void accept() override {}

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void OnInitDialog();

    CViewImageWnd* m_wndPicture = nullptr;
    QString m_strProgramFolder;
    int m_nDisplayTime;
    QLabel* m_stcPicture = nullptr; // 4000
    int m_nFirstTimer = 0;
    int m_nDisplayTimer = 0;
};
