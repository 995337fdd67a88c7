/*
 * Builds a fixed-size, modal About dialog with a logo, a read-only text and an OK button. The
 * constructor makes the controls, and exec calls OnInitDialog to size and fill them before the
 * dialog is shown; opening it with show alone would leave them unplaced and without text. The
 * screen's dot density sets the logo's scale, and the positions of the other controls follow from
 * the logo's size.
 */
#include "online/AboutBoxDlg.h"

#include "online/OrvOnline.h"
#include "widgets/LogFont.h"
#include "widgets/ViewImageWnd.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace
{
constexpr int kLogo = 4005;
// The logo's place at 96 dots per inch; it grows with the screen's scale.
constexpr QSize kLogoSize(340, 120);
// The least width; it is not scaled, and the dialog grows past it when the enlarged logo needs
// more.
constexpr int kWidth = 440;
constexpr int kTextHeight = 164;

const char* const kMaker = "Brassfeld Software";
const char* const kMakersText =
    "Tallowin is a research notebook by Brassfeld Software.\n"
    "\n"
    "Tallowin is built with the Qt toolkit, the Hunspell spelling engine and the libzip library, each used "
    "under its own licence.\n"
    "\n"
    "Questions, suggestions and reports of problems are welcome: please use the contact details that came "
    "with your copy of Tallowin.";
} // namespace

CAboutBoxDlg::CAboutBoxDlg(QWidget* parent, const QIcon& icon, const QString& folder,
                           const QString& productName, const QString& version, const QString& extraText,
                           int year)
    : QDialog(parent), m_hIcon(icon), m_strFolder(folder), m_strProductName(productName),
      m_strVersion(version), m_strExtraText(extraText), m_nYear(year)
{
    m_stcLogo = new QLabel(this);
    m_ctlText = new QTextEdit(this);
    m_ctlText->setReadOnly(true);
    m_ctlText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_btnOk = new QPushButton(QStringLiteral("OK"), this);
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
    m_wndLogo = new CViewImageWnd(this);
}

// Returns 0 for "no scaling", which OnInitDialog tests for. Otherwise the factor is rounded to two
// decimals through text: 120 dots give 1.25 and 128 give 1.33.
double CAboutBoxDlg::DpiScaleOf(double dotsPerInch)
{
    const double scale = dotsPerInch / 96.0;
    if (scale == 1.0)
        return 0.0;
    return QString::number(scale, 'f', 2).toDouble();
}

QString CAboutBoxDlg::AboutText(const QString& productName, const QString& version, const QString& extraText,
                                int year)
{
    // The arguments go in with one call, so a place marker such as %1 inside a product name is
    // left as it is; chained calls would fill it.
    QString text = QStringLiteral("<%1>  -  Version %2\n\nCopyright (C) %3 %4. All rights reserved.\n\n%5")
                       .arg(productName, version, QString::number(year), QString::fromLatin1(kMaker),
                            QString::fromLatin1(kMakersText));
    if (!extraText.isEmpty())
        text += QStringLiteral("\n\n") + extraText;
    return text;
}

int CAboutBoxDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CAboutBoxDlg::OnInitDialog()
{
    if (!m_hIcon.isNull())
        setWindowIcon(m_hIcon);
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_dDpiScale = DpiScaleOf(screen ? screen->logicalDotsPerInchX() : 96.0);
    const QSize logo = m_dDpiScale > 0.0 ? kLogoSize * m_dDpiScale : kLogoSize;
    // At normal scale 440 wins over 340 + 24. At 1.5 the logo is 510 wide, so the dialog takes
    // 534.
    const int width = std::max(kWidth, logo.width() + 24);
    m_stcLogo->setGeometry(QRect(QPoint(12, 12), logo));
    m_ctlText->setGeometry(12, logo.height() + 24, width - 24, kTextHeight);
    m_btnOk->setGeometry(width - 100, logo.height() + kTextHeight + 36, 88, 28);
    setFixedSize(width, logo.height() + kTextHeight + 76);

    LOGFONT lf;
    lf.lfHeight = 18;
    lf.lfWeight = 400;
    lf.lfFaceName = QStringLiteral("Arial");
    m_fontText = LogFont::ToQFont(lf);
    m_ctlText->setFont(m_fontText);

    setWindowTitle(QStringLiteral("About - <%1>").arg(m_strProductName));

    m_wndLogo->CreateOverControl(m_stcLogo);
    m_wndLogo->LoadFromResource(kLogo, false, m_dDpiScale);
    m_wndLogo->SizeToImage(true, true);
    m_wndLogo->CalcImageRect();

    // Clearing keeps a second exec from adding the text again.
    m_ctlText->clear();
    m_ctlText->insertPlainText(AboutText(m_strProductName, m_strVersion, m_strExtraText, m_nYear));
    // Inserting leaves the cursor at the end; going back to the start shows the first lines.
    m_ctlText->moveCursor(QTextCursor::Start);
}

int GenericAboutDlg_DLL(QWidget* parent, const QIcon& icon, const QString& folder, const QString& productName,
                        const QString& version, const QString& extraText, int year)
{
    CAboutBoxDlg dialog(parent, icon, folder, productName, version, extraText, year);
    dialog.exec();
    return ORVONLINE_YES;
}
