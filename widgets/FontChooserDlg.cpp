/*
 * Lets the user edit a LOGFONT and a colour, with a live sample. The constructor turns the font
 * into widget values and remembers the initial family, style and size; ChosenFont starts from the
 * original font and overwrites only what differs from them. An untouched dialog thus does not
 * round or normalise those values. UpdateSample runs on each change and shows the result of the
 * same ChosenFont and ChosenColor that callers use.
 */
#include "widgets/FontChooserDlg.h"

#include "widgets/ColorMenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace
{
// Screen fonts are measured at 96 pixels per inch.
int PointsForPixels(int pixels)
{
    // 16 pixels give 12 points; 13 pixels give 9.75, rounded to 10.
    return qRound(pixels * 72.0 / 96.0);
}

// Bold counts 2 and italic 1, so a bold italic font gives 3. The style box must list its entries
// in this order, and ChosenFont decodes the index the same way.
int StyleIndex(const LOGFONT& lf)
{
    return (lf.lfWeight >= 600 ? 2 : 0) + (lf.lfItalic ? 1 : 0);
}

QPixmap Swatch(COLORREF color)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(ColorFromColorref(color));
    return pixmap;
}
} // namespace

CFontChooserDlg::CFontChooserDlg(const LOGFONT& font, COLORREF color, bool withEffects, QWidget* parent)
    : QDialog(parent), m_initial(font), m_initialColor(color), m_bEffects(withEffects)
{
    setWindowTitle(QStringLiteral("Font"));
    auto* grid = new QGridLayout(this);

    m_cmbFace = new QFontComboBox(this);
    // Kept for the comparison in ChosenFont, because the family name can differ from the face name
    // in the font.
    m_initialFamily = LogFont::FamilyForFace(font.lfFaceName);
    m_cmbFace->setCurrentFont(QFont(m_initialFamily));
    m_cmbStyle = new QComboBox(this);
    m_cmbStyle->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                          QStringLiteral("Bold Italic")});
    m_initialStyle = StyleIndex(font);
    m_cmbStyle->setCurrentIndex(m_initialStyle);
    m_cmbSize = new QComboBox(this);
    // Editable, so sizes missing from the list can be shown and typed.
    m_cmbSize->setEditable(true);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_cmbSize->addItem(QString::number(points));
    m_initialSize =
        QString::number(PointsForPixels(LogFont::PixelSizeForHeight(font.lfFaceName, font.lfHeight)));
    m_cmbSize->setCurrentText(m_initialSize);

    grid->addWidget(new QLabel(QStringLiteral("Font:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Font style:"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Size:"), this), 0, 2);
    grid->addWidget(m_cmbFace, 1, 0);
    grid->addWidget(m_cmbStyle, 1, 1);
    grid->addWidget(m_cmbSize, 1, 2);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsLayout = new QGridLayout(effects);
    m_chkStrikeOut = new QCheckBox(QStringLiteral("Strikeout"), effects);
    m_chkUnderline = new QCheckBox(QStringLiteral("Underline"), effects);
    m_chkStrikeOut->setChecked(font.lfStrikeOut != 0);
    m_chkUnderline->setChecked(font.lfUnderline != 0);
    m_cmbColor = new QComboBox(effects);
    FillColors();
    effectsLayout->addWidget(m_chkStrikeOut, 0, 0, 1, 2);
    effectsLayout->addWidget(m_chkUnderline, 1, 0, 1, 2);
    effectsLayout->addWidget(new QLabel(QStringLiteral("Color:"), effects), 2, 0);
    effectsLayout->addWidget(m_cmbColor, 2, 1);
    // The effect widgets are created even when hidden, because FillColors and ChosenColor use them
    // in either case.
    effects->setVisible(withEffects);
    grid->addWidget(effects, 2, 0);

    m_stcSample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_stcSample->setAlignment(Qt::AlignCenter);
    m_stcSample->setMinimumSize(180, 60);
    m_stcSample->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(m_stcSample, 2, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 3, 0, 1, 3);

    // Connected only after the widgets have their initial values: UpdateSample reads nearly all of
    // them and would otherwise run during construction, before the sample label exists. The direct
    // call at the end draws the first sample.
    connect(m_cmbFace, &QFontComboBox::currentFontChanged, this, &CFontChooserDlg::UpdateSample);
    connect(m_cmbStyle, &QComboBox::currentIndexChanged, this, &CFontChooserDlg::UpdateSample);
    connect(m_cmbSize, &QComboBox::currentTextChanged, this, &CFontChooserDlg::UpdateSample);
    connect(m_chkStrikeOut, &QCheckBox::toggled, this, &CFontChooserDlg::UpdateSample);
    connect(m_chkUnderline, &QCheckBox::toggled, this, &CFontChooserDlg::UpdateSample);
    connect(m_cmbColor, &QComboBox::currentIndexChanged, this, &CFontChooserDlg::UpdateSample);
    UpdateSample();
}

// The 16 colours of the colour menu; a colour outside them is kept as "Custom".
void CFontChooserDlg::FillColors()
{
    int current = -1;
    for (int command = CColorMenu::FIRST_COLOR_COMMAND; command <= CColorMenu::LAST_COLOR_COMMAND; ++command)
    {
        const COLORREF color = CColorMenu::ColorFromMenuIndex(command);
        // The count before adding is the index of the item about to be added, so an initial pure
        // red selects item 9.
        if (color == m_initialColor)
            current = m_cmbColor->count();
        m_cmbColor->addItem(Swatch(color), CColorMenu::ColorName(command), uint(color));
    }
    if (current < 0)
    {
        // The extra item goes last, at index 16, and is selected, so the caller's colour comes
        // back unchanged unless the user picks another.
        current = m_cmbColor->count();
        m_cmbColor->addItem(Swatch(m_initialColor), QStringLiteral("Custom"), uint(m_initialColor));
    }
    m_cmbColor->setCurrentIndex(current);
}

// Fields without a widget keep their initial values.
LOGFONT CFontChooserDlg::ChosenFont() const
{
    LOGFONT lf = m_initial;
    const QString family = m_cmbFace->currentFont().family();
    // An unchanged family leaves the original face name alone, even if it was spelt differently
    // from the family.
    if (family != m_initialFamily)
        lf.lfFaceName = LogFont::TruncatedFace(family);
    const int style = m_cmbStyle->currentIndex();
    // A font of weight 600 is shown as bold and keeps 600 until another style is chosen; then the
    // weight becomes 700 or 400.
    if (style != m_initialStyle)
    {
        lf.lfWeight = style >= 2 ? 700 : 400;
        lf.lfItalic = (style % 2) ? 1 : 0;
    }
    bool ok = false;
    const int points = m_cmbSize->currentText().trimmed().toInt(&ok);
    // Empty, non-numeric or non-positive text keeps the initial height. So does unchanged text,
    // since points are rounded: 14 pixels show as 11 points, which would convert back to 15. A new
    // size of 12 gives -16; a negative lfHeight means character height, not cell height.
    if (ok && points > 0 && m_cmbSize->currentText().trimmed() != m_initialSize)
        lf.lfHeight = -qRound(points * 96.0 / 72.0);
    // Without effects, the font's own underline and strikeout pass through as they were.
    if (m_bEffects)
    {
        lf.lfUnderline = m_chkUnderline->isChecked() ? 1 : 0;
        lf.lfStrikeOut = m_chkStrikeOut->isChecked() ? 1 : 0;
    }
    return lf;
}

COLORREF CFontChooserDlg::ChosenColor() const
{
    // Reads the uint that FillColors stored with the item, so "Custom" needs no special case.
    return COLORREF(m_cmbColor->currentData().toUInt());
}

void CFontChooserDlg::UpdateSample()
{
    m_stcSample->setFont(LogFont::ToQFont(ChosenFont()));
    QPalette palette = m_stcSample->palette();
    // With the effects hidden the sample is black, whatever the initial colour.
    palette.setColor(QPalette::WindowText, m_bEffects ? ColorFromColorref(ChosenColor()) : QColor(Qt::black));
    m_stcSample->setPalette(palette);
}
