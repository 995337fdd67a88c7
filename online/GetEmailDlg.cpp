/*
 * Asks for an e-mail address, or a refusal to give one, together with the program's primary use.
 * The constructor lays out the controls, connects them and then fills them through OnInitDialog.
 * From there the text and the check box decide whether Continue is enabled, and OnContinue checks
 * the answers before it closes the dialog with a result code. The address and use code stay in
 * public members, for the caller to read afterwards.
 */
#include "online/GetEmailDlg.h"

#include "platform/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
constexpr int kWidth = 420;
constexpr int kHeight = 246;

struct Use
{
    const char* name;
    int code;
};
// Each code is stored as its list item's data and read back in OnContinue, which takes only codes
// above 300 as a choice: a new entry must stay above that.
constexpr Use kUses[] = {{"Scholastic", 312}, {"Research", 314}, {"Business", 316}, {"Home", 318}};

QLabel* Label(const QString& text, const QRect& where, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    return label;
}
} // namespace

CGetEmailDlg::CGetEmailDlg(const QString& productName, int programId, QWidget* parent)
    : QDialog(parent), m_strProductName(productName), m_nProgramId(programId)
{
    setWindowTitle(QStringLiteral("Recieve Updates and Promotions..."));
    // No close button: only Continue leaves the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    Label(QStringLiteral("We are continually releasing updates and having promotional offers,"),
          QRect(14, 12, kWidth - 28, 18), this);
    Label(QStringLiteral("please provide us with an email address if you wish to kept informed"),
          QRect(14, 30, kWidth - 28, 18), this);
    m_stcAbout = Label(QString(), QRect(14, 48, kWidth - 28, 18), this);
    Label(QStringLiteral("Email:"), QRect(14, 78, 50, 22), this);
    m_editEmail = new QLineEdit(this);
    m_editEmail->setGeometry(66, 76, kWidth - 80, 24);
    m_chkOptOut = new QCheckBox(this);
    m_chkOptOut->setGeometry(66, 106, kWidth - 80, 22);
    m_stcUse = Label(QString(), QRect(14, 138, kWidth - 28, 18), this);
    m_cmbUse = new QComboBox(this);
    m_cmbUse->setGeometry(66, 158, 160, 24);
    Label(QStringLiteral("NOTE:  Your email address will be kept FULLY confidential."),
          QRect(14, 196, kWidth - 130, 36), this)
        ->setWordWrap(true);
    m_btnContinue = new QPushButton(QStringLiteral("Continue"), this);
    m_btnContinue->setGeometry(kWidth - 104, 200, 90, 28);
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in the address field
    // would then press Continue.
    m_btnContinue->setAutoDefault(false);

    connect(m_editEmail, &QLineEdit::textChanged, this, &CGetEmailDlg::OnEmailChanged);
    // The clicked signal comes from the user's click and not from setChecked, so the reset in
    // OnInitDialog does not run this handler.
    connect(m_chkOptOut, &QCheckBox::clicked, this, &CGetEmailDlg::OnOptOutClicked);
    connect(m_btnContinue, &QPushButton::clicked, this, &CGetEmailDlg::OnContinue);
    OnInitDialog();
}

void CGetEmailDlg::OnInitDialog()
{
    m_btnContinue->setEnabled(false);
    m_chkOptOut->setText(
        QStringLiteral("I do not wish to receive info on %1 updates.").arg(m_strProductName));
    m_chkOptOut->setChecked(false);
    m_strEmail.clear();
    m_editEmail->clear();
    m_stcAbout->setText(QStringLiteral("about all things %1.").arg(m_strProductName));
    m_stcUse->setText(QStringLiteral("What will you primarily use %1 for?").arg(m_strProductName));
    m_cmbUse->clear();
    for (const Use& use : kUses)
        m_cmbUse->addItem(QString::fromLatin1(use.name), use.code);
    // Nothing is preselected, so the user has to pick a use; OnContinue turns the index -1 into
    // the code -1 and refuses it.
    m_cmbUse->setCurrentIndex(-1);
}

bool CGetEmailDlg::IsAcceptableAddress(const QString& address)
{
    const qsizetype at = address.indexOf(u'@');
    const qsizetype dot = address.lastIndexOf(u'.');
    return address.size() > 5 && at > 0 && dot > 0 && dot > at && dot < address.size() - 2;
}

QString CGetEmailDlg::UseName(int useCode)
{
    for (const Use& use : kUses)
        if (use.code == useCode)
            return QString::fromLatin1(use.name);
    return QString();
}

void CGetEmailDlg::OnEmailChanged()
{
    m_strEmail = m_editEmail->text();
    m_btnContinue->setEnabled(!m_strEmail.isEmpty());
}

void CGetEmailDlg::OnOptOutClicked()
{
    if (m_chkOptOut->isChecked())
    {
        // Opting out needs no address, so Continue opens even with an empty field. The text typed
        // so far is kept, and unchecking the box goes by it again.
        m_btnContinue->setEnabled(true);
        m_editEmail->setEnabled(false);
        return;
    }
    m_editEmail->setEnabled(true);
    m_btnContinue->setEnabled(!m_strEmail.isEmpty());
    m_editEmail->setFocus();
}

void CGetEmailDlg::OnContinue()
{
    m_strEmail = m_editEmail->text();
    const int index = m_cmbUse->currentIndex();
    m_nUseCode = index >= 0 ? m_cmbUse->itemData(index).toInt() : -1;
    if (m_nUseCode <= 300)
    {
        Prompts().MessageBox(QStringLiteral("Please select your primary use of the program."),
                             QStringLiteral("Select Primary Use"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    // Tested before the address, so a half-typed one does not hold up a user who opts out;
    // m_strEmail still carries that text.
    if (m_chkOptOut->isChecked())
    {
        done(RESULT_OPTED_OUT);
        return;
    }
    if (IsAcceptableAddress(m_strEmail))
    {
        done(RESULT_ADDRESS);
        return;
    }
    Prompts().MessageBox(QStringLiteral("Please enter a valid email address."),
                         QStringLiteral("Invalid Email"), PromptButtons::Ok, PromptIcon::Warning);
    m_editEmail->setFocus();
}
