// The controls of the note editor and where they go: built once with the
// dialog, loaded with their bitmaps at each showing and placed for the client
// size whenever it changes.
#include "mainwnd/EditNoteCheckButton.h"
#include "mainwnd/EditNoteComboBox.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/EditNoteUpDown.h"
#include "mainwnd/NotesApp.h"
#include "panels/CategoryTreeCtrl.h"
#include "panels/SourcePreviewWnd.h"
#include "platform/Rect.h"
#include "widgets/Orv3StageButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace
{
// The places of template 136 in client pixels; LayoutControls moves most of
// them and keeps the sizes given here.
constexpr QRect kNoteGroup(10, 8, 581, 642);
// The width also serves the Category Assignments and Key Words groups, so the right column has one
// width. These sizes are applied once in CreateControls; LayoutControls then reads them back from
// the widgets.
constexpr QSize kSourceGroup(350, 205);
constexpr int kCategoryGroupHeight = 185;
constexpr int kKeyWordsGroupHeight = 74;
constexpr QSize kAttachmentsGroup(134, 66);
constexpr int kSpellBoxHeight = 20;
constexpr QSize kFaceBox(160, 24);
constexpr QSize kSizeBox(52, 24);
constexpr int kKeyWordsEditHeight = 22;
constexpr int kKeyWordsNoteHeight = 16;
constexpr int kLastEditHeight = 18;
constexpr QSize kFormatButton(26, 24);
constexpr int kFormatBarTop = 18; // below the Note Text group's top

// The bitmaps of the nine formatting buttons, in the order of m_bmpFormat.
constexpr std::array<int, 9> kFormatBitmaps = {158, 159, 160, 161, 212, 215, 217, 216, 218};
// Entry i belongs to entry i of kFormatBitmaps, so the two arrays must be changed together. The
// highlight button is absent because its icon comes from the colour bitmaps.
constexpr std::array<int, 9> kFormatButtons = {
    CEditNoteDlg::IDC_BOLD,         CEditNoteDlg::IDC_ITALIC,      CEditNoteDlg::IDC_UNDERLINE,
    CEditNoteDlg::IDC_TEXT_COLOR,   CEditNoteDlg::IDC_BULLETS,     CEditNoteDlg::IDC_ALIGN_LEFT,
    CEditNoteDlg::IDC_ALIGN_CENTER, CEditNoteDlg::IDC_ALIGN_RIGHT, CEditNoteDlg::IDC_NUMBERING};
// The highlight bitmaps of the colour commands 32791 to 32806.
constexpr std::array<int, 16> kHighlightBitmaps = {355, 356, 357, 358, 359, 360, 361, 362,
                                                   363, 364, 365, 354, 366, 367, 368, 369};
// SetUpCategoryTab shows the second entry, so the order matters.
constexpr int kTabImages[2] = {372, 370};

void Place(QWidget* widget, const CRect& r)
{
    widget->setGeometry(r.ToQRect());
}

// Gives LayoutControls the present size of a widget, which it keeps while it works out a new
// position.
CRect RectOf(const QWidget* widget)
{
    return CRect::FromQRect(widget->geometry());
}

// A bitmap that did not load gives an empty icon, so the button stays usable without a picture.
QIcon IconOf(const CBitmapImage& bitmap)
{
    return bitmap.IsLoaded() ? QIcon(QPixmap::fromImage(bitmap.Image())) : QIcon();
}

// The format bar's bitmaps are drawn dark, for light button faces: under a
// dark scheme its buttons keep light faces, as the note's paper does.
void FitFacesToBitmaps(const QPalette& scheme, const QList<QWidget*>& buttons)
{
    // A scheme counts as dark when its button text is lighter than its button face. The caller
    // passes the dialog's palette, since the buttons may still carry the light one set here
    // earlier.
    const bool dark =
        scheme.color(QPalette::ButtonText).lightness() > scheme.color(QPalette::Button).lightness();
    // The default palette removes an earlier override, so the buttons follow the scheme again once
    // it is light.
    for (QWidget* button : buttons)
        button->setPalette(dark ? QPalette(QColor(239, 239, 239)) : QPalette());
}
} // namespace

// Makes the control reachable through GetDlgItem and returns it with its own type, so the call can
// be assigned to a member. The hash does not own the widget; its Qt parent does. Registering a
// number twice would replace the first entry. The template's body is in this file, so calls to it
// belong here too.
template <class T> T* CEditNoteDlg::Register(int id, T* control)
{
    control->setObjectName(QString::number(id));
    m_controls.insert(id, control);
    return control;
}

// Every control made here is a child of the dialog, even those drawn inside a group box. Their
// geometry is therefore in the dialog's client coordinates, and they are deleted with it. Most get
// just a size here, or none yet; LoadBitmaps sizes the bitmap buttons and LayoutControls does the
// placing.
void CEditNoteDlg::CreateControls()
{
    // Group boxes first, so that the controls inside them lie above them.
    m_grpNoteText = Register(IDC_GRP_NOTE_TEXT, new QGroupBox(QStringLiteral("Note Text"), this));
    m_grpSource = Register(IDC_GRP_SOURCE, new QGroupBox(QStringLiteral("Source"), this));
    m_grpCategories =
        Register(IDC_GRP_CATEGORIES, new QGroupBox(QStringLiteral("Category Assignments"), this));
    m_grpKeyWords = Register(IDC_GRP_KEY_WORDS, new QGroupBox(QStringLiteral("Key Words"), this));
    m_grpAttachments = Register(IDC_GRP_ATTACHMENTS, new QGroupBox(QStringLiteral("Attachments"), this));
    m_grpLastEdit =
        Register(IDC_GRP_LAST_EDIT, new QGroupBox(QStringLiteral("Date/Time of Last Edit"), this));
    // Must come before CreateFormatBar, which takes its starting point from this geometry.
    m_grpNoteText->setGeometry(kNoteGroup);
    m_grpSource->resize(kSourceGroup);
    m_grpCategories->resize(kSourceGroup.width(), kCategoryGroupHeight);
    m_grpKeyWords->resize(kSourceGroup.width(), kKeyWordsGroupHeight);
    m_grpAttachments->resize(kAttachmentsGroup);
    // Attachments and this group share one row of the column with a gap of 10: 350 - 134 - 10
    // leaves 206 pixels.
    m_grpLastEdit->resize(kSourceGroup.width() - kAttachmentsGroup.width() - 10, kAttachmentsGroup.height());

    m_ctlNoteText = Register(IDC_NOTE_TEXT, new CEditNoteTextCtrl(this));
    CreateFormatBar(m_grpNoteText);

    m_cboFontFace = Register(IDC_FONT_FACE, new CEditNoteComboBox(this));
    m_cboFontFace->resize(kFaceBox);
    m_cboFontSize = Register(IDC_FONT_SIZE, new CEditNoteComboBox(this));
    m_cboFontSize->resize(kSizeBox);

    m_chkNoSpellCheck = Register(IDC_NO_SPELL_CHECK,
                                 new QCheckBox(QStringLiteral("Disable spell checker in this note."), this));
    m_chkNoSpellCheck->resize(300, kSpellBoxHeight);

    m_stcSourcePlace = Register(IDC_SOURCE_PLACE, new QFrame(this));
    m_stcSourcePlace->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Has no control number, so GetDlgItem does not find it. LayoutControls gives it the same
    // rectangle as the frame made just before, and being created later it lies above the frame.
    m_wndSourcePreview = new CSourcePreviewWnd(this);
    m_btnChooseSource = Register(IDC_CHOOSE_SOURCE, new COrv3StageButton(this));
    m_btnClearSource = Register(IDC_CLEAR_SOURCE, new COrv3StageButton(this));
    m_tabCategories = Register(IDC_CATEGORY_TAB, new QTabWidget(this));
    m_tabCategories->setFocusPolicy(Qt::NoFocus);
    // The page stays empty: the category tree is a sibling of the tab widget that is laid over
    // this page, not a child of it.
    m_tabCategories->addTab(new QWidget(m_tabCategories), QString());
    m_ctlCategoryTree = Register(IDC_CATEGORY_TREE, new CCategoryTreeCtrl(this));

    m_editKeyWords = Register(IDC_KEY_WORDS, new QLineEdit(this));
    m_editKeyWords->resize(kSourceGroup.width() - 18, kKeyWordsEditHeight);
    m_stcKeyWordsNote = Register(
        IDC_KEY_WORDS_NOTE, new QLabel(QStringLiteral("NOTE:  Separate all key words with commas."), this));
    m_stcKeyWordsNote->resize(kSourceGroup.width() - 18, kKeyWordsNoteHeight);
    m_btnAttachments = Register(IDC_ATTACHMENTS, new COrv3StageButton(this));
    m_stcLastEdit = Register(IDC_LAST_EDIT, new QLabel(this));
    m_stcLastEdit->resize(m_grpLastEdit->width() - 20, kLastEditHeight);

    m_btnCancel = Register(IDC_CANCEL, new COrv3StageButton(this));
    m_btnSave = Register(IDC_SAVE, new COrv3StageButton(this));
    m_btnCancel->SetTooltip(QStringLiteral("Cancel"));
    m_btnSave->SetTooltip(QStringLiteral("Save"));
    m_btnAttachments->SetTooltip(QStringLiteral("Attachments"));
    m_btnChooseSource->SetTooltip(QStringLiteral("Choose Source"));
    m_btnClearSource->SetTooltip(QStringLiteral("Clear Source"));
    // Being a sibling, the tree is visible only while it is stacked above the tab widget.
    m_ctlCategoryTree->raise();
}

// Places the buttons once, from the group's top left corner; LayoutControls does not move them.
// That works as long as it keeps the left and top of the Note Text group. With the group at (10,
// 8) the bar starts at (20, 26).
void CEditNoteDlg::CreateFormatBar(QWidget* noteGroup)
{
    const QRect group = noteGroup->geometry();
    int x = group.left() + 10;
    const int y = group.top() + kFormatBarTop;
    // Returns the current cell and moves x on by the button width plus the gap, so the order of
    // the calls is the order on screen. Bold stands at 20, Italic at 46 and Underline at 72; the
    // gap of 8 after Underline puts Text Color at 106.
    const auto next = [&x, y](int gap)
    {
        const QRect r(QPoint(x, y), kFormatButton);
        x += kFormatButton.width() + gap;
        return r;
    };
    // AddFormatButton returns the base type; the cast is valid because the object passed in was
    // created as a CEditNoteCheckButton.
    m_btnBold = static_cast<CEditNoteCheckButton*>(
        AddFormatButton(IDC_BOLD, new CEditNoteCheckButton(this), next(0), QStringLiteral("Bold")));
    m_btnItalic = static_cast<CEditNoteCheckButton*>(
        AddFormatButton(IDC_ITALIC, new CEditNoteCheckButton(this), next(0), QStringLiteral("Italic")));
    m_btnUnderline = static_cast<CEditNoteCheckButton*>(
        AddFormatButton(IDC_UNDERLINE, new CEditNoteCheckButton(this), next(8), QStringLiteral("Underline")));
    m_btnTextColor =
        AddFormatButton(IDC_TEXT_COLOR, new QToolButton(this), next(0), QStringLiteral("Text Color"));
    m_btnHighlight = static_cast<CEditNoteCheckButton*>(
        AddFormatButton(IDC_HIGHLIGHT, new CEditNoteCheckButton(this), next(8), QStringLiteral("Highlight")));
    m_btnBullets = static_cast<CEditNoteCheckButton*>(
        AddFormatButton(IDC_BULLETS, new CEditNoteCheckButton(this), next(8), QStringLiteral("Bullets")));
    m_btnAlignLeft = static_cast<CEditNoteCheckButton*>(AddFormatButton(
        IDC_ALIGN_LEFT, new CEditNoteCheckButton(this), next(0), QStringLiteral("Align Left")));
    m_btnAlignCenter = static_cast<CEditNoteCheckButton*>(
        AddFormatButton(IDC_ALIGN_CENTER, new CEditNoteCheckButton(this), next(0), QStringLiteral("Center")));
    m_btnAlignRight = static_cast<CEditNoteCheckButton*>(AddFormatButton(
        IDC_ALIGN_RIGHT, new CEditNoteCheckButton(this), next(8), QStringLiteral("Align Right")));
    m_btnNumbering =
        AddFormatButton(IDC_NUMBERING, new QToolButton(this), next(1), QStringLiteral("Numbering"));
    m_spinListStart = Register(IDC_LIST_START, new CEditNoteUpDown(this));
    // By now x is 313, one pixel past the Numbering button. The width is provisional: LoadBitmaps
    // narrows it to 12.
    m_spinListStart->setGeometry(x, y, kFormatButton.width(), kFormatButton.height());
    m_spinListStart->setToolTip(QStringLiteral("List Start Number"));
}

QToolButton* CEditNoteDlg::AddFormatButton(int id, QToolButton* button, const QRect& rect, const QString& tip)
{
    Register(id, button);
    button->setGeometry(rect);
    button->setIconSize(QSize(22, 20));
    // A click must not take the focus from the note text, or typing would stop there.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    return button;
}

// Needs the controls from CreateControls and has to run before LayoutControls, which relies on the
// button sizes set here.
void CEditNoteDlg::LoadBitmaps()
{
    for (std::size_t i = 0; i < kFormatBitmaps.size(); ++i)
    {
        m_bmpFormat[i].LoadResource(kFormatBitmaps[i]);
        // A number without a tool button gives null and is passed over, while its bitmap is still
        // loaded.
        if (auto* button = qobject_cast<QToolButton*>(GetDlgItem(kFormatButtons[i])))
            button->setIcon(IconOf(m_bmpFormat[i]));
    }
    for (std::size_t i = 0; i < kHighlightBitmaps.size(); ++i)
        m_bmpHighlight[i].LoadResource(kHighlightBitmaps[i]);
    // Each load puts this icon back, whatever colour was picked before; SetHighlightBitmap changes
    // it with the next choice. Entry 11 belongs to command 32791 + 11 = 32802.
    m_btnHighlight->setIcon(IconOf(m_bmpHighlight[11])); // 354, yellow
    // Added by hand because kFormatButtons does not contain the highlight button, which needs the
    // same light face.
    QList<QWidget*> formatBar = {m_btnHighlight};
    for (int id : kFormatButtons)
        formatBar.append(GetDlgItem(id));
    FitFacesToBitmaps(palette(), formatBar);

    // Step 4: the up-down is 12 pixels wide where it stands.
    m_spinListStart->resize(12, m_spinListStart->height());

    // Save keeps its right and bottom edges, the others their left and bottom.
    m_btnSave->LoadBitmaps(this, 219, 220, 221);
    m_btnSave->SizeToBitmap(true, true);
    m_btnCancel->LoadBitmaps(this, 224, 222, 223);
    m_btnAttachments->LoadBitmaps(this, 302, 300, 301);
    m_btnChooseSource->LoadBitmaps(this, 305, 303, 304);
    m_btnClearSource->LoadBitmaps(this, 308, 306, 307);
    // These buttons have no size from CreateControls; the bitmaps give it to them here.
    for (COrv3StageButton* button : {m_btnCancel, m_btnAttachments, m_btnChooseSource, m_btnClearSource})
        button->SizeToBitmap(false, true);

    for (int i = 0; i < 2; ++i)
        m_bmpTab[i].LoadResource(kTabImages[i]);
    // Comes after the loop because it measures the loaded tab image.
    SetUpCategoryTab();
}

void CEditNoteDlg::SetUpCategoryTab()
{
    // One tab showing image 1 of the list (bitmap 370), as tall as the image + 2.
    const QSize image = m_bmpTab[1].IsLoaded() ? m_bmpTab[1].GetSize() : QSize(96, 20);
    // Without the bitmap the size falls back to 96 x 20, which makes the tab bar at least 22 high.
    // The icon size also enters the bar's size hint, from which LayoutControls finds the top of
    // the category tree.
    m_tabCategories->setIconSize(image);
    m_tabCategories->setTabIcon(0, IconOf(m_bmpTab[1]));
    m_tabCategories->tabBar()->setMinimumHeight(image.height() + 2);
}

void CEditNoteDlg::FillFontBoxes()
{
    QStringList faces;
    m_ctlNoteText->EnumerateFonts(faces);
    // A sorted list box, as the system sorts: without regard to case.
    std::sort(faces.begin(), faces.end(),
              [](const QString& a, const QString& b)
              { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // Clearing and refilling a combo box changes its current index; the blockers keep those
    // changes from going out as signals. UpdateFormatControls sets the index that fits the
    // selection.
    const QSignalBlocker faceBlocker(m_cboFontFace);
    m_cboFontFace->clear();
    m_cboFontFace->addItems(faces);

    const QSignalBlocker sizeBlocker(m_cboFontSize);
    m_cboFontSize->clear();
    // The number is stored as item data next to its label: OnFontSize applies it and
    // UpdateFormatControls searches for it.
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_cboFontSize->addItem(QString::number(points), points);
}

// Works outward from the right edge of the window. The Source group comes first, the Note Text
// group takes the width left of it, and the other groups are stacked under Source with its width.
// Each rectangle is computed from ones placed earlier, so the order of the steps matters. Extra
// window width and height go to the note text; the right column keeps its size.
void CEditNoteDlg::LayoutControls()
{
    const int width = this->width();
    const int height = this->height();
    // Without an application object, or with a scale of zero or less, the plain pixel distances
    // apply.
    const bool scaled = theApp && theApp->m_bLargeFonts && theApp->m_dDpiScale > 0.0;
    const double scale = scaled ? theApp->m_dDpiScale : 1.0;

    // The Source group at the right, level with the Note Text group.
    CRect source = RectOf(m_grpSource);
    CRect note = RectOf(m_grpNoteText);
    // The right margin is 17: in a window 973 wide the group runs from 606 to 956.
    source = CRect(width - 17 - source.Width(), note.top, width - 17, note.top + source.Height());
    Place(m_grpSource, source);

    // The strip left free at the bottom holds the two source buttons. Unscaled, a group from 8 to
    // 213 gives a preview from 28 to 163, and the buttons start at 171.
    CRect preview(source.left + 10, source.top + 20, source.right - (scaled ? int(12 * scale) : 10),
                  source.bottom - (scaled ? int(55 * scale) : 50));
    Place(m_stcSourcePlace, preview);
    Place(m_wndSourcePreview, preview);
    CRect choose = RectOf(m_btnChooseSource);
    choose = CRect(preview.left, preview.bottom + 8, preview.left + choose.Width(),
                   preview.bottom + 8 + choose.Height());
    Place(m_btnChooseSource, choose);
    CRect clear = RectOf(m_btnClearSource);
    Place(m_btnClearSource, CRect(choose.right + 20, choose.top, choose.right + 20 + clear.Width(),
                                  choose.top + clear.Height()));

    // Left and top stay, because the format bar was placed from them. The 33 pixels below hold the
    // spell-check box: at height 683 the group ends at 650 and the box runs from 653 to 673.
    note = CRect(note.left, note.top, source.left - 12, height - 33);
    Place(m_grpNoteText, note);
    // The text starts below the format bar. Unscaled that is 8 + 48 = 56, while the bar ends at
    // 50; at a scale of 1.5 the offset grows to 35 + 50 = 85.
    const int textTop = note.top + (scaled ? int(35 + 100 * (scale - 1)) : 48);
    const CRect text(note.left + 10, textTop, note.right - 10, note.bottom - 10);
    Place(m_ctlNoteText, text);

    CRect spell = RectOf(m_chkNoSpellCheck);
    spell = CRect(note.left + 1, note.bottom + 3, note.right - 5, note.bottom + 3 + spell.Height());
    Place(m_chkNoSpellCheck, spell);

    CRect size = RectOf(m_cboFontSize);
    // The font boxes are lined up from the right edge of the text, the size box first and the face
    // box 10 pixels to its left. At the width kMinWidth the face box starts at 349, still clear of
    // the up-down, which ends at 325.
    size = CRect(text.right - size.Width(), note.top + 19, text.right, note.top + 19 + size.Height());
    Place(m_cboFontSize, size);
    CRect face = RectOf(m_cboFontFace);
    Place(m_cboFontFace,
          CRect(size.left - 10 - face.Width(), size.top, size.left - 10, size.top + face.Height()));

    CRect categories = RectOf(m_grpCategories);
    categories = CRect(source.left, source.bottom + 8, source.right, source.bottom + 8 + categories.Height());
    Place(m_grpCategories, categories);
    const CRect tab(categories.left + 6, categories.top + 20, categories.right - 6, categories.bottom - 6);
    Place(m_tabCategories, tab);
    // Asked of the tab bar rather than fixed, so the tree starts below the tab whatever the height
    // of its image and the style in use.
    const int itemHeight = m_tabCategories->tabBar()->sizeHint().height();
    Place(m_ctlCategoryTree, CRect(tab.left + 5, tab.top + itemHeight + 7, tab.right - 5, tab.bottom - 5));

    CRect keyWords = RectOf(m_grpKeyWords);
    // With the Source group ending at 213, the categories run from 221 to 406, the key words from
    // 415 to 489 and the last row from 497 to 563.
    keyWords = CRect(categories.left, categories.bottom + 9, categories.right,
                     categories.bottom + 9 + keyWords.Height());
    Place(m_grpKeyWords, keyWords);
    CRect edit = RectOf(m_editKeyWords);
    edit = CRect(keyWords.left + 9, keyWords.top + 22, keyWords.right - 9, keyWords.top + 22 + edit.Height());
    Place(m_editKeyWords, edit);
    CRect hint = RectOf(m_stcKeyWordsNote);
    Place(m_stcKeyWordsNote, CRect(edit.left, edit.bottom + 4, edit.right, edit.bottom + 4 + hint.Height()));

    CRect attachments = RectOf(m_grpAttachments);
    attachments = CRect(keyWords.left, keyWords.bottom + 8, keyWords.left + attachments.Width(),
                        keyWords.bottom + 8 + attachments.Height());
    Place(m_grpAttachments, attachments);
    CRect button = RectOf(m_btnAttachments);
    const int buttonTop = attachments.top + (scaled ? int(30 * scale) : 26);
    Place(m_btnAttachments, CRect(attachments.left + 5, buttonTop, attachments.left + 5 + button.Width(),
                                  buttonTop + button.Height()));

    CRect lastEdit = RectOf(m_grpLastEdit);
    // The right edge is taken from the categories, not from this group's own width, so the row
    // ends flush with the column.
    lastEdit =
        CRect(attachments.right + 10, attachments.top, categories.right, attachments.top + lastEdit.Height());
    Place(m_grpLastEdit, lastEdit);
    CRect date = RectOf(m_stcLastEdit);
    const int dateTop = lastEdit.top + (scaled ? int(20 * scale) : 20);
    Place(m_stcLastEdit, CRect(lastEdit.left + 10, dateTop, lastEdit.right - 10, dateTop + date.Height()));

    // Cancel and Save stand on the vertical middle of the spell-check box.
    const int middle = spell.top + spell.Height() / 2;
    CRect cancel = RectOf(m_btnCancel);
    // The bottom edge is the fixed one, so a taller bitmap grows upwards. In a window 683 high the
    // box's middle is 663, and both buttons end there.
    Place(m_btnCancel, CRect(attachments.left + 1, middle - cancel.Height(),
                             attachments.left + 1 + cancel.Width(), middle));
    CRect save = RectOf(m_btnSave);
    // Save is placed from its right edge, one pixel beyond the column, as Cancel starts one pixel
    // inside it; a wider bitmap grows to the left.
    Place(m_btnSave,
          CRect(lastEdit.right + 1 - save.Width(), middle - save.Height(), lastEdit.right + 1, middle));
}
