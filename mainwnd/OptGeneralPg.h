#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;

// The general page of the options: what the note cards show and the fonts of
// note text and image captions. Every control acts at once.
class COptGeneralPg : public QWidget
{
    Q_OBJECT

public:
    explicit COptGeneralPg(QWidget* parent = nullptr);

    // Shows the application's settings.
    void OnInitDialog();

    void OnShowSources();
    void OnSourceTop();
    void OnShowCats();
    void OnCatsTop();
    // A size typed or stepped to; held to 5 to 100 once editing finishes.
    void OnSourceSizeChanged(int value);
    void OnCheckForUpdates();
    void OnEditFont();
    void OnImgTitleFont();

    QCheckBox* m_chkShowSources = nullptr;    // 1004
    QSpinBox* m_editSourceSize = nullptr;     // 1005 with its up-down 1006
    QCheckBox* m_chkSourceTop = nullptr;      // 1009
    QCheckBox* m_chkShowCats = nullptr;       // 1007
    QCheckBox* m_chkCatsTop = nullptr;        // 1008
    QPushButton* m_btnEditFont = nullptr;     // 1011
    QPushButton* m_btnImgTitleFont = nullptr; // 1084
    QCheckBox* m_chkCheckUpdates = nullptr;   // 1010

private:
    void EnableDependents();
    static void RefreshCards(int mode);
};
