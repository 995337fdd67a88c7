/*
 * Builds the category tree dialog and carries the category forest from the application to the tree
 * control and back. OnInitDialog copies the forest, adds the unassigned notes as one more tree and
 * fills the control, which then edits its own copy. Save reads that copy back, takes the
 * unassigned notes out again and assigns both parts to theApp; until then the application's data
 * is untouched. DoModal has to run OnInitDialog before exec(), because the constructor leaves the
 * buttons without pictures and places.
 */
#include "panels/EditCategoriesDlg.h"

#include "mainwnd/NotesApp.h"
#include "panels/EditCategoriesCtrl.h"
#include "platform/Prompts.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace
{
constexpr COLORREF kTreeBackground = RGB(25, 36, 147);
constexpr int kHelpBitmap = 376;
// The places of the dialog's template, in client pixels.
constexpr QRect kTreeGroup(10, 8, 330, 452);
constexpr QRect kHelpGroup(350, 8, 270, 190);
constexpr QSize kClient(630, 470);
} // namespace

CEditCategoriesDlg::CEditCategoriesDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Edit Category Trees"));
    InitTwResources();
    setWindowIcon(QIcon(IconResourcePath(128)));
    setFixedSize(kClient);

    auto* treeGroup = new QGroupBox(QStringLiteral("Category Trees:"), this);
    treeGroup->setGeometry(kTreeGroup);
    auto* helpGroup = new QGroupBox(QStringLiteral("Help:"), this);
    helpGroup->setGeometry(kHelpGroup);
    m_ctlTree = new CEditCategoriesCtrl(this);
    m_ctlTree->setObjectName(QString::number(IDC_TREE));
    m_ctlTree->setGeometry(kTreeGroup.adjusted(10, 22, -10, -10));
    m_wndHelp = new QLabel(this);
    m_wndHelp->setObjectName(QString::number(IDC_HELP_PLACE));
    m_wndHelp->move(kHelpGroup.topLeft() + QPoint(10, 24));
    m_btnCancel = new COrv3StageButton(this);
    m_btnCancel->setObjectName(QString::number(IDC_CANCEL));
    m_btnSave = new COrv3StageButton(this);
    m_btnSave->setObjectName(QString::number(IDC_SAVE));
    connect(m_btnSave, &QAbstractButton::clicked, this, &CEditCategoriesDlg::OnBnClickedSave);
    connect(m_btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

CEditCategoriesDlg::~CEditCategoriesDlg() = default;

int CEditCategoriesDlg::DoModal()
{
    OnInitDialog();
    // QDialog::reject() ends exec() with 0, so every result other than IDOK is turned into
    // IDCANCEL here.
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CEditCategoriesDlg::OnInitDialog()
{
    // The help picture, at the application's scale.
    const double scale = theApp && theApp->m_dDpiScale > 0 ? theApp->m_dDpiScale : 1.0;
    QPixmap help(BitmapResourcePath(kHelpBitmap));
    if (!help.isNull() && scale != 1.0)
        help = help.scaled(help.size() * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_wndHelp->setPixmap(help);
    m_wndHelp->resize(help.size());

    m_btnSave->LoadBitmaps(this, 219, 220, 221);
    m_btnCancel->LoadBitmaps(this, 224, 222, 223);
    const QSize save = m_btnSave->sizeHint();
    const QSize cancel = m_btnCancel->sizeHint();
    const int bottom = kTreeGroup.bottom();
    // QRect::right() and bottom() lie one pixel inside left + width and top + height: here 619 and
    // 459. A Save picture 90 pixels wide thus starts at x 529.
    m_btnSave->setGeometry(kHelpGroup.right() - save.width(), bottom - save.height(), save.width(),
                           save.height());
    m_btnCancel->setGeometry(kHelpGroup.left(), bottom - cancel.height(), cancel.width(), cancel.height());

    m_InitialForest = theApp ? theApp->m_CategoryForest : CCategoryTreeList();
    m_InitialForest.RenumberIds();
    // Deleting this id before it is added below keeps it from occurring twice; OnBnClickedSave
    // looks the node up by this id alone.
    m_InitialForest.DeleteCategory(UNASSIGNED_ID);
    CCategoryNode unassigned(UNASSIGNED_ID, UNASSIGNED_NAME);
    if (theApp)
        unassigned.m_NoteIds = theApp->m_UnassignedNoteIds;
    m_InitialForest.AddTree(unassigned);

    m_ctlTree->Init(this);
    m_ctlTree->Fill(m_InitialForest, kTreeBackground);
}

void CEditCategoriesDlg::OnBnClickedSave()
{
    if (theApp)
    {
        CCategoryTreeList forest = m_ctlTree->GetForest();
        // The pointer leads into the local forest, so the note ids are copied out before
        // DeleteCategory removes the node. Without such a node the application's list becomes
        // empty.
        const CCategoryNode* unassigned = forest.FindById(UNASSIGNED_ID);
        theApp->m_UnassignedNoteIds = unassigned ? unassigned->m_NoteIds : CIdList();
        forest.DeleteCategory(UNASSIGNED_ID);
        theApp->m_CategoryForest = forest;
    }
    // accept() is overridden to do nothing, so only done() can close the dialog with IDOK.
    done(IDOK);
}
