#include "mainwnd/OptionsPropSheet.h"

#include "mainwnd/OptAgentPg.h"
#include "mainwnd/OptGeneralPg.h"
#include "mainwnd/OptSpellChkPg.h"
#include "widgets/Orv3StageButton.h"

#include <QTabWidget>

namespace
{
constexpr int kMargin = 7;
// The room the sheet keeps below its pages for its button row.
constexpr int kButtonRow = 58;
} // namespace

COptionsPropSheet::COptionsPropSheet(const QString& caption, QWidget* parent, int selectPage)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("COptionsPropSheet"));
    setWindowTitle(caption);
    m_tabPages = new QTabWidget(this);
    m_pgGeneral = new COptGeneralPg;
    m_pgAgent = new COptAgentPg;
    m_pgSpellChk = new OptSpellChkPg;
    m_tabPages->addTab(m_pgGeneral, QStringLiteral("< General >"));
    m_tabPages->addTab(m_pgAgent, QStringLiteral("< Agent >"));
    m_tabPages->addTab(m_pgSpellChk, QStringLiteral("< Spell Checker >"));
    m_tabPages->setCurrentIndex(selectPage);

    m_btnOK = new COrv3StageButton(this);
    m_btnOK->setObjectName(QStringLiteral("21134"));
    m_btnOK->setText(QStringLiteral("OK"));
    m_btnOK->setToolTip(QString());
    connect(m_btnOK, &QAbstractButton::clicked, this, &QDialog::accept);
}

int COptionsPropSheet::DoModal()
{
    OnInitDialog();
    return exec();
}

void COptionsPropSheet::OnInitDialog()
{
    m_pgGeneral->OnInitDialog();
    m_pgAgent->OnInitDialog();
    m_pgSpellChk->OnInitDialog();

    const QSize pages = m_tabPages->sizeHint();
    m_tabPages->setGeometry(kMargin, kMargin, pages.width(), pages.height());
    const QSize sheet(pages.width() + 2 * kMargin, pages.height() + kMargin + kButtonRow);
    // The button sits in the corner of the sheet's size before it grew by 10
    // pixels, sized to its bitmaps with its right and bottom edges kept.
    m_btnOK->setGeometry(QRect(QPoint(sheet.width() - 110, sheet.height() - 50),
                               QPoint(sheet.width() - 12 - 1, sheet.height() - 25 - 1)));
    m_btnOK->LoadBitmaps(this, 285, 287, 286);
    m_btnOK->SizeToBitmap(true, true);
    setFixedSize(sheet + QSize(0, 10));
}
