// The note editor's formatting controls: character effects, colours, the
// highlight pen, bullets, alignment, numbering and the font boxes, and how they
// follow the format of the selection.
#include "mainwnd/EditNoteCheckButton.h"
#include "mainwnd/EditNoteComboBox.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/EditNoteUpDown.h"
#include "widgets/ColorMenu.h"

#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

// Each control passes its click to a handler that formats the selection in m_ctlNoteText, and the
// text's formatChanged signal runs UpdateFormatControls, which shows the resulting format on the
// controls. The handlers of menus and drop-down lists first store the selection with
// RememberSelection and bring it back with RestoreSelection, because the popup takes the focus
// from the text. Both colour menus end in OnColorCommand, where m_bHighlightMode decides between
// the highlight pen and the text colour. The controls must have been created before
// ConnectFormatControls runs, since it connects the pointers as they are at that moment.
void CEditNoteDlg::ConnectFormatControls()
{
    // The lambda keeps its own copy of id, so one handler can serve the three buttons. The cast is
    // unchecked: these numbers must stay registered to button widgets.
    for (int id : {IDC_BOLD, IDC_ITALIC, IDC_UNDERLINE})
        connect(static_cast<QAbstractButton*>(GetDlgItem(id)), &QAbstractButton::clicked, this,
                [this, id] { OnCharEffect(id); });
    connect(m_btnBullets, &QAbstractButton::clicked, this, &CEditNoteDlg::OnBullets);
    for (int id : {IDC_ALIGN_LEFT, IDC_ALIGN_CENTER, IDC_ALIGN_RIGHT})
        connect(static_cast<QAbstractButton*>(GetDlgItem(id)), &QAbstractButton::clicked, this,
                [this, id] { OnAlign(id); });
    connect(m_btnTextColor, &QAbstractButton::clicked, this, &CEditNoteDlg::OnTextColor);
    connect(m_btnHighlight, &QAbstractButton::clicked, this, &CEditNoteDlg::OnHighlight);
    connect(m_btnNumbering, &QAbstractButton::clicked, this, &CEditNoteDlg::OnNumbering);
    connect(m_spinListStart, &CEditNoteUpDown::deltaPos, this, &CEditNoteDlg::OnListStartDelta);
    connect(m_cboFontFace, &CEditNoteComboBox::droppedDown, this, &CEditNoteDlg::OnFontDropDown);
    connect(m_cboFontSize, &CEditNoteComboBox::droppedDown, this, &CEditNoteDlg::OnFontDropDown);
    connect(m_cboFontFace, &CEditNoteComboBox::closedUp, this, &CEditNoteDlg::OnFontCloseUp);
    connect(m_cboFontSize, &CEditNoteComboBox::closedUp, this, &CEditNoteDlg::OnFontCloseUp);
    // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so showing the
    // format of the selection does not apply it to the text again.
    connect(m_cboFontFace, &QComboBox::activated, this, &CEditNoteDlg::OnFontFace);
    connect(m_cboFontSize, &QComboBox::activated, this, &CEditNoteDlg::OnFontSize);
    connect(m_ctlNoteText, &CNoteEditCtrl::formatChanged, this, &CEditNoteDlg::UpdateFormatControls);
}

void CEditNoteDlg::FocusNoteText()
{
    m_ctlNoteText->setFocus(Qt::OtherFocusReason);
}

// Stores anchor and caret rather than the ordered ends, so the direction of the selection
// survives. Text selected backwards from 20 to 5 gives m_nSelStart 20 and m_nSelEnd 5; code that
// uses the pair must not expect the start to be the smaller one.
void CEditNoteDlg::RememberSelection()
{
    const QTextCursor cursor = m_ctlNoteText->textCursor();
    m_nSelStart = cursor.anchor();
    m_nSelEnd = cursor.position();
}

void CEditNoteDlg::RestoreSelection()
{
    // The remembered positions are limited to the present text: with 10 characters left, a stored
    // 4 to 15 becomes 4 to 10.
    const int last = m_ctlNoteText->GetTextLength();
    // Setting the cursor can scroll the view to the caret, so the scroll position is read before
    // and put back after.
    const int scroll = m_ctlNoteText->verticalScrollBar()->value();
    QTextCursor cursor = m_ctlNoteText->textCursor();
    // The first call moves anchor and caret together; the second, with KeepAnchor, moves the caret
    // alone and so spans the selection.
    cursor.setPosition(qBound(0, m_nSelStart, last));
    cursor.setPosition(qBound(0, m_nSelEnd, last), QTextCursor::KeepAnchor);
    m_ctlNoteText->setTextCursor(cursor);
    m_ctlNoteText->verticalScrollBar()->setValue(scroll);
}

// Runs after the click has changed the button, so GetCheck is the state asked for and
// GetPreviousCheck the one before it.
void CEditNoteDlg::OnCharEffect(int id)
{
    auto* button = static_cast<CEditNoteCheckButton*>(GetDlgItem(id));
    // The click that only took the box out of its mixed state changes nothing.
    if (button->GetPreviousCheck() != CEditNoteCheckButton::Indeterminate)
    {
        const bool on = button->GetCheck() == CEditNoteCheckButton::Checked;
        if (id == IDC_BOLD)
            m_ctlNoteText->SetSelBold(on);
        else if (id == IDC_ITALIC)
            m_ctlNoteText->SetSelItalic(on);
        else
            m_ctlNoteText->SetSelUnderline(on);
    }
    FocusNoteText();
}

// The button has already toggled when this runs, so its check state says whether bullets are
// wanted.
void CEditNoteDlg::OnBullets()
{
    m_ctlNoteText->SetBullets(m_btnBullets->GetCheck() == CEditNoteCheckButton::Checked, 0);
    FocusNoteText();
}

void CEditNoteDlg::OnAlign(int id)
{
    auto* button = static_cast<CEditNoteCheckButton*>(GetDlgItem(id));
    // A radio group that cannot be emptied.
    if (button->GetCheck() != CEditNoteCheckButton::Checked)
    {
        // Clicking the alignment already in force unchecks its button; it is checked again and the
        // paragraphs stay as they are.
        button->SetCheck(CEditNoteCheckButton::Checked);
        FocusNoteText();
        return;
    }
    // The three are separate check buttons, so the other two are cleared by hand.
    for (CEditNoteCheckButton* other : {m_btnAlignLeft, m_btnAlignCenter, m_btnAlignRight})
        if (other != button)
            other->SetCheck(CEditNoteCheckButton::Unchecked);
    if (id == IDC_ALIGN_LEFT)
        m_ctlNoteText->AlignLeft();
    else if (id == IDC_ALIGN_CENTER)
        m_ctlNoteText->AlignCenter();
    else
        m_ctlNoteText->AlignRight();
    FocusNoteText();
}

void CEditNoteDlg::OnTextColor()
{
    RememberSelection();
    CColorMenu menu(this);
    const int command =
        TrackPopupMenu(menu, m_btnTextColor->mapToGlobal(QPoint(0, m_btnTextColor->height())));
    // Done for a dismissed menu too, so the user gets focus and selection back whatever the choice
    // was.
    FocusNoteText();
    RestoreSelection();
    if (command != 0)
        OnColorCommand(command);
}

void CEditNoteDlg::OnHighlight()
{
    if (m_btnHighlight->GetCheck() == CEditNoteCheckButton::Checked)
    {
        // Must be set before OnColorCommand, which reads it to send the colour to the pen instead
        // of the text.
        m_bHighlightMode = true;
        RememberSelection();
        CColorMenu menu(this);
        const int command =
            TrackPopupMenu(menu, m_btnHighlight->mapToGlobal(QPoint(0, m_btnHighlight->height())));
        if (command != 0)
            OnColorCommand(command);
        // Reached even when the menu was dismissed: the pen is then on with the colour it had. A
        // second click on the button unchecks it and takes the other branch, which ends the mode.
        m_ctlNoteText->SetPaintMode(true);
    }
    else
    {
        m_bHighlightMode = false;
        m_ctlNoteText->SetPaintMode(false);
    }
    FocusNoteText();
}

void CEditNoteDlg::OnColorCommand(int command)
{
    // Keeps other commands out, and with them a negative index in SetHighlightBitmap.
    if (command < CColorMenu::FIRST_COLOR_COMMAND || command > CColorMenu::LAST_COLOR_COMMAND)
        return;
    const COLORREF color = CColorMenu::ColorFromMenuIndex(command);
    if (m_bHighlightMode)
    {
        m_ctlNoteText->SetPaintColor(color);
        SetHighlightBitmap(command);
        // Text selected before the pen was picked is marked at once, as a
        // stroke of the pen would; the pen stays on for the next strokes.
        if (m_nSelStart != m_nSelEnd)
        {
            RestoreSelection();
            m_ctlNoteText->SetSelBackColor(color);
            // The caret goes to the end of the marked text and the selection is dropped, in the
            // control and in the remembered pair. After marking 5 to 12 both members are 12, so a
            // later RestoreSelection does not select the text again.
            QTextCursor cursor = m_ctlNoteText->textCursor();
            cursor.setPosition(cursor.selectionEnd());
            m_ctlNoteText->setTextCursor(cursor);
            m_nSelStart = m_nSelEnd = cursor.position();
        }
        return;
    }
    RestoreSelection();
    m_ctlNoteText->SetSelTextColor(color);
}

// The command must lie in the colour range, as OnColorCommand has checked, because the array index
// is not tested here. With the first command at 32791, command 32802 takes entry 11. A bitmap that
// did not load leaves the button without an icon.
void CEditNoteDlg::SetHighlightBitmap(int command)
{
    const CBitmapImage& bitmap = m_bmpHighlight[std::size_t(command - CColorMenu::FIRST_COLOR_COMMAND)];
    m_btnHighlight->setIcon(bitmap.IsLoaded() ? QIcon(QPixmap::fromImage(bitmap.Image())) : QIcon());
}

void CEditNoteDlg::OnNumbering()
{
    RememberSelection();
    QMenu menu(this);
    menu.addAction(QStringLiteral("Continue Numbering"))->setData(int(CMD_CONTINUE_NUMBERING));
    menu.addSeparator();
    const char* const styles[] = {"Style:  1) ", "Style:  a) ", "Style:  A) ", "Style:  i) ", "Style:  I) "};
    // Each entry carries its list style as its command, so the answer can go straight to
    // SetNumbering. The label index is the style less 2: style 4 shows "A)".
    for (int style = 2; style <= 6; ++style)
        menu.addAction(QString::fromLatin1(styles[style - 2]))->setData(style);
    // A dismissed menu gives 0, which matches neither branch below and leaves the paragraphs
    // unchanged.
    const int command =
        TrackPopupMenu(menu, m_btnNumbering->mapToGlobal(QPoint(0, m_btnNumbering->height())));
    if (command == CMD_CONTINUE_NUMBERING)
        m_ctlNoteText->ContinueNumbering();
    else if (command >= 2 && command <= 6)
        m_ctlNoteText->SetNumbering(true, command, -1, 1);
    FocusNoteText();
    RestoreSelection();
}

// The sign alone counts: -1 and -5 each make one step, and 0 does nothing.
void CEditNoteDlg::OnListStartDelta(int delta)
{
    if (delta < 0)
        m_ctlNoteText->StepListStart(true);
    else if (delta > 0)
        m_ctlNoteText->StepListStart(false);
}

// Serves both font boxes, as OnFontCloseUp does: the selection is stored when a list opens and
// restored when it closes.
void CEditNoteDlg::OnFontDropDown()
{
    RememberSelection();
}

void CEditNoteDlg::OnFontCloseUp()
{
    FocusNoteText();
    RestoreSelection();
}

void CEditNoteDlg::OnFontFace(int index)
{
    if (index >= 0)
        m_ctlNoteText->SetSelFontFace(m_cboFontFace->itemText(index));
}

void CEditNoteDlg::OnFontSize(int index)
{
    // The size in points comes from the item's data, which FillFontBoxes stored, not from its
    // label.
    if (index >= 0)
        m_ctlNoteText->SetSelFontSize(m_cboFontSize->itemData(index).toInt());
}

// Reads the text and writes to the controls, never the other way. A property whose bit is missing
// from format.mask has no value to show: the effect buttons turn Indeterminate and the font boxes
// go to index -1, which is blank.
void CEditNoteDlg::UpdateFormatControls()
{
    const CNoteCharFormat format = m_ctlNoteText->GetSelCharFormat(CNoteCharFormat::kEditMask);
    const auto effect = [&format](unsigned mask, bool on)
    {
        if (!(format.mask & mask))
            return int(CEditNoteCheckButton::Indeterminate);
        return on ? int(CEditNoteCheckButton::Checked) : int(CEditNoteCheckButton::Unchecked);
    };
    m_btnBold->SetCheck(effect(CNoteCharFormat::CFM_BOLD, format.bold));
    m_btnItalic->SetCheck(effect(CNoteCharFormat::CFM_ITALIC, format.italic));
    m_btnUnderline->SetCheck(effect(CNoteCharFormat::CFM_UNDERLINE, format.underline));

    const CNoteParaFormat paragraph = m_ctlNoteText->GetParaFormat();
    // Numbering 1 stands for bullets; the numbered styles 2 to 6 leave this button unchecked.
    m_btnBullets->SetCheck(paragraph.numbering == 1 ? CEditNoteCheckButton::Checked
                                                    : CEditNoteCheckButton::Unchecked);
    const auto aligned = [&paragraph](Qt::Alignment alignment)
    {
        // The comparison is exact, so a paragraph with another alignment, such as justified,
        // leaves all three buttons unchecked.
        return paragraph.alignment == alignment ? CEditNoteCheckButton::Checked
                                                : CEditNoteCheckButton::Unchecked;
    };
    m_btnAlignLeft->SetCheck(aligned(Qt::AlignLeft));
    m_btnAlignCenter->SetCheck(aligned(Qt::AlignHCenter));
    m_btnAlignRight->SetCheck(aligned(Qt::AlignRight));

    const QSignalBlocker faceBlocker(m_cboFontFace);
    // A face that is not in the list also gives -1 from findText and blanks the box.
    m_cboFontFace->setCurrentIndex(format.mask & CNoteCharFormat::CFM_FACE
                                       ? m_cboFontFace->findText(format.face, Qt::MatchExactly)
                                       : -1);

    // Odd sizes show as the even size above them; the list still applies 9 and 11 exactly.
    int points = format.heightTwips / 20;
    // The height is in twips, 20 to the point, and the division drops fractions: 230 twips give
    // 11, shown as 12. A size that is not in the list, such as 30, blanks the box.
    if (points % 2 != 0)
        ++points;
    const QSignalBlocker sizeBlocker(m_cboFontSize);
    m_cboFontSize->setCurrentIndex(format.mask & CNoteCharFormat::CFM_SIZE ? m_cboFontSize->findData(points)
                                                                           : -1);
}
