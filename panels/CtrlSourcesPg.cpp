/*
 * Shows the sources tree under a combo that chooses the grouping. The choice lives in
 * theApp->m_nCtrlBarSortSrc: the constructor reads it into the combo, and a user's choice is
 * written back before the tree is refilled. Without theApp the page still works, with an empty
 * source list.
 */
#include "panels/CtrlSourcesPg.h"

#include "mainwnd/NotesApp.h"
#include "panels/SourcesTreeCtrlSel.h"
#include "widgets/LogFont.h"

#include <QComboBox>
#include <QLabel>

CCtrlSourcesPg::CCtrlSourcesPg(CControlBarSheet* sheet)
    : CCtrlBarPage(1, sheet), m_treeSources(new CSourcesTreeCtrlSel(this)),
      m_cmbShowSourcesBy(new QComboBox(this)),
      m_stcShowSourcesBy(new QLabel(QStringLiteral("Show Sources By:"), this))
{
    setObjectName(QStringLiteral("CCtrlSourcesPg"));
    m_treeSources->Init(this);
    setFocusProxy(m_treeSources);
    LOGFONT lf;
    lf.lfHeight = 16;
    lf.lfWeight = 400;
    lf.lfFaceName = QStringLiteral("Verdana");
    m_font = LogFont::ToQFont(lf);
    m_cmbShowSourcesBy->setFont(m_font);
    m_stcShowSourcesBy->setFont(m_font);
    m_stcShowSourcesBy->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The item data is the grouping (and the setting's value).
    m_cmbShowSourcesBy->addItem(QStringLiteral("Authors"), 20);
    m_cmbShowSourcesBy->addItem(QStringLiteral("Publications"), 10);
    m_cmbShowSourcesBy->addItem(QStringLiteral("Titles"), 30);
    if (theApp)
        theApp->m_nCtrlBarSortSrc = CSourcesSelectionModel::Grouping(theApp->m_nCtrlBarSortSrc);
    // Without theApp the value is 30, Titles; a value that no entry carries falls back to the
    // first entry.
    const int chosen = m_cmbShowSourcesBy->findData(theApp ? theApp->m_nCtrlBarSortSrc : 30);
    m_cmbShowSourcesBy->setCurrentIndex(chosen >= 0 ? chosen : 0);
    // activated comes only from the user's choice, not from setCurrentIndex, so code can set the
    // combo without a rebuild.
    connect(m_cmbShowSourcesBy, &QComboBox::activated, this, &CCtrlSourcesPg::OnCbnSelchangeShowSourcesBy);
}

void CCtrlSourcesPg::LayoutControls()
{
    // At width 300 the combo spans 172 to 299 and the label 20 to 170, which leaves 2 pixels
    // between them.
    const int comboLeft = width() - 128;
    const int comboHeight = m_cmbShowSourcesBy->sizeHint().height();
    m_cmbShowSourcesBy->setGeometry(comboLeft, 3, 127, comboHeight);
    m_stcShowSourcesBy->setGeometry(comboLeft - 152, 3 + 3, 150, 15);
    const int treeTop = 3 + comboHeight + 5;
    m_treeSources->setGeometry(0, treeTop, width(), std::max(0, height() - treeTop));
}

void CCtrlSourcesPg::OnCbnSelchangeShowSourcesBy()
{
    const int index = m_cmbShowSourcesBy->currentIndex();
    if (index < 0)
        return;
    // Stored before the rebuild, because RebuildTree is not handed the grouping.
    if (theApp)
        theApp->m_nCtrlBarSortSrc = m_cmbShowSourcesBy->itemData(index).toInt();
    RebuildTree(theApp ? theApp->m_CurrentNotes.GetNoteIds() : CIdList());
}

void CCtrlSourcesPg::RebuildTree(const CIdList& currentIds)
{
    if (!theApp)
    {
        m_treeSources->Fill(CSourceList(), currentIds);
        return;
    }
    // The author lists and citations follow edits of the author table.
    theApp->m_Sources.FormatAll(theApp->m_Authors);
    m_treeSources->Fill(theApp->m_Sources, currentIds);
}

void CCtrlSourcesPg::ShowNote(int noteId)
{
    m_treeSources->ShowNote(noteId);
}
