#pragma once

#include <QWidget>
#include <cstdint>

class CHotKeyCtrl;
class QCheckBox;
class QPushButton;

// The capture agent's page of the options: its hot key, its icon and when it
// runs. Each change is written to the values the agent shares with the main
// program, and a running agent is told to read them again.
class COptAgentPg : public QWidget
{
    Q_OBJECT

public:
    explicit COptAgentPg(QWidget* parent = nullptr);

    void OnInitDialog();

    void OnSetHotKeys();
    void OnTrayIcon();
    void OnRunAgent();
    void OnStartupAgent();
    void OnLaunchAgent();

    CHotKeyCtrl* m_ctrlHotKey = nullptr;     // 1121
    QPushButton* m_btnSetHotKeys = nullptr;  // 1122
    QCheckBox* m_chkTrayIcon = nullptr;      // 1123
    QCheckBox* m_chkStartupAgent = nullptr;  // 1125
    QCheckBox* m_chkRunAgent = nullptr;      // 1126
    QPushButton* m_btnLaunchAgent = nullptr; // 1119

    std::uint16_t m_wVirtualKey = 0;
    std::uint16_t m_wModifiers = 0;
};
