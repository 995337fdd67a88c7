#pragma once

#include "platform/Colorref.h"
#include "widgets/LogFont.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

// The font dialog: face, style and size, and with effects underline,
// strike-out and the text colour (Qt's own font dialog has no colour). What
// the user leaves untouched keeps its value exactly.
class CFontChooserDlg : public QDialog
{
    Q_OBJECT

public:
    CFontChooserDlg(const LOGFONT& font, COLORREF color, bool withEffects, QWidget* parent = nullptr);

    LOGFONT ChosenFont() const;
    COLORREF ChosenColor() const;

    QFontComboBox* FaceBox() const { return m_cmbFace; }
    QComboBox* StyleBox() const { return m_cmbStyle; }
    QComboBox* SizeBox() const { return m_cmbSize; }
    QCheckBox* UnderlineBox() const { return m_chkUnderline; }
    QCheckBox* StrikeOutBox() const { return m_chkStrikeOut; }
    QComboBox* ColorBox() const { return m_cmbColor; }

private:
    void FillColors();
    void UpdateSample();

    LOGFONT m_initial;
    COLORREF m_initialColor;
    bool m_bEffects;
    QString m_initialFamily;
    int m_initialStyle = 0;
    QString m_initialSize;

    QFontComboBox* m_cmbFace = nullptr;
    QComboBox* m_cmbStyle = nullptr;
    QComboBox* m_cmbSize = nullptr;
    QCheckBox* m_chkStrikeOut = nullptr;
    QCheckBox* m_chkUnderline = nullptr;
    QComboBox* m_cmbColor = nullptr;
    QLabel* m_stcSample = nullptr;
};
