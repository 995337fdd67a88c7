/*
 * Edits a note's rich text, which comes in and goes out as RTF. Format changes act on the
 * selection or, for characters, on the insertion format when nothing is selected; paragraph lists
 * are left to NoteLists. Tab, Backspace and Enter try the list rules before their ordinary effect,
 * and typing, input methods and pasting are held to m_nTextLimit. Spelling marks come from a
 * highlighter tied to one shared service, so SetSpellService belongs before Setup. Mouse moves and
 * right clicks record the link under the pointer, which OpenLink then uses.
 */
#include "mainwnd/NoteEditCtrl.h"

#include "mainwnd/LinkOverlay.h"
#include "mainwnd/NoteCharFormats.h"
#include "mainwnd/NoteClipboard.h"
#include "mainwnd/NoteHighlighter.h"
#include "mainwnd/NoteLists.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/SpellMenu.h"
#include "platform/Prompts.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/shell/PlatformShell.h"
#include "platform/spell/SpellService.h"
#include "resources/TwResources.h"
#include "widgets/ListMarkerPainter.h"
#include "widgets/SymbolArrow.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace
{
using namespace RtfBlockProps;

// Shared by all the note editors. It turns null when the service is destroyed, so users of
// GetSpellService must expect null.
QPointer<SpellService> g_spellService;

constexpr int kBulletStep = 150;   // twips Tab and Backspace move a bulleted paragraph
constexpr int kNumberedStep = 300; // and a numbered one

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

// Shift is not among these, so Shift+Enter still goes through OnEnter and on to DefaultEnter,
// which makes a line break of it.
bool HasCommandModifier(const QKeyEvent* event)
{
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

QCursor PaintCursor()
{
    const QPixmap pixmap(CursorResourcePath(CNoteEditCtrl::kPaintCursorId));
    if (pixmap.isNull())
        return QCursor(Qt::CrossCursor);
    // The pen's tip is at the bottom left of the picture.
    return QCursor(pixmap, 0, pixmap.height() - 1);
}
} // namespace

CNoteEditCtrl::CNoteEditCtrl(QWidget* parent) : QTextEdit(parent), m_paintCursor(PaintCursor())
{
    setAcceptRichText(true);
    setTabChangesFocus(false);
    // Without tracking, moves arrive only while a button is down, and UpdateLinkAt would miss the
    // pointer passing over a link.
    viewport()->setMouseTracking(true);
    // Made without a service so that there is a highlighter from the start: DeleteSpellHook uses
    // it without a null test. CreateSpellHook replaces it once there is a service.
    m_pHighlighter = new CNoteHighlighter(document(), nullptr);
    // Numbers of later items change with an edit elsewhere in their list.
    connect(document(), &QTextDocument::contentsChanged, viewport(), qOverload<>(&QWidget::update));
}

CNoteEditCtrl::~CNoteEditCtrl() = default;

// An editor whose checking is already on keeps its old highlighter until CreateSpellHook next runs
// for it.
void CNoteEditCtrl::SetSpellService(SpellService* service)
{
    g_spellService = service;
}

SpellService* CNoteEditCtrl::GetSpellService()
{
    return g_spellService;
}

// May be called again: the hook is taken down first, so spellCheck false turns checking off. While
// owner is null, NotifyFormatChanged emits nothing.
void CNoteEditCtrl::Setup(QObject* owner, bool ownMenu, bool spellCheck)
{
    m_pOwner = owner;
    m_bOwnMenu = ownMenu;
    DeleteSpellHook();
    if (spellCheck)
        CreateSpellHook();
}

// Sets the flag and the pointer; the colouring itself happens in mouseReleaseEvent, when a
// selection has been dragged.
void CNoteEditCtrl::SetPaintMode(bool on)
{
    m_bPaintMode = on;
    UpdateCursor();
}

// Qt counts the end of the last paragraph as a character, so an empty document has a count of 1
// and a length of 0 here. The ends of earlier paragraphs do count towards the limit.
int CNoteEditCtrl::GetTextLength() const
{
    return document()->characterCount() - 1;
}

// The text limit is not applied here. A note longer than it makes Room negative, which refuses
// typing but still lets text be deleted.
void CNoteEditCtrl::LoadRtf(const QString& rtf)
{
    if (rtf.isEmpty())
        document()->clear();
    else
        RtfReader::ReadDocument(rtf, *document());
    moveCursor(QTextCursor::Start);
}

QString CNoteEditCtrl::GetRtf() const
{
    return RtfWriter::WriteString(*document());
}

QString CNoteEditCtrl::GetPlainText() const
{
    return RtfPlainText::FromDocument(*document());
}

// ---- character formats ----------------------------------------------------

CNoteCharFormat CNoteEditCtrl::GetSelCharFormat(unsigned mask) const
{
    const QTextCursor cursor = textCursor();
    // currentCharFormat also holds a format that was picked but not typed with yet, so with
    // nothing selected the controls show that choice.
    return NoteCharFormats::Read(*document(), cursor.selectionStart(), cursor.selectionEnd(),
                                 currentCharFormat(), mask);
}

// Changes just the properties set in format and leaves the others of each character alone. With
// nothing selected it alters the insertion format, so no text changes and the next character typed
// shows it. The cursor is a copy, but a format change moves no text, so it need not be set back.
void CNoteEditCtrl::MergeSelFormat(const QTextCharFormat& format)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
    {
        mergeCurrentCharFormat(format);
        return;
    }
    cursor.mergeCharFormat(format);
}

// A merge can set a property but not take one away, so removal has its own path: run by run over a
// selection, or by replacing the insertion format.
void CNoteEditCtrl::ClearSelProperty(int property)
{
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
    {
        NoteCharFormats::ClearProperty(*document(), cursor.selectionStart(), cursor.selectionEnd(), property);
        return;
    }
    QTextCharFormat format = currentCharFormat();
    format.clearProperty(property);
    setCurrentCharFormat(format);
}

void CNoteEditCtrl::SetSelFontFace(const QString& face)
{
    QTextCharFormat format;
    // Resolve looks at this property before the single-family one, so the new face is also the one
    // read back.
    format.setFontFamilies({face});
    MergeSelFormat(format);
}

void CNoteEditCtrl::SetSelFontSize(int points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    MergeSelFormat(format);
}

void CNoteEditCtrl::SetSelBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MergeSelFormat(format);
}

void CNoteEditCtrl::SetSelItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    MergeSelFormat(format);
}

void CNoteEditCtrl::SetSelUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    MergeSelFormat(format);
}

void CNoteEditCtrl::SetSelTextColor(COLORREF color)
{
    QTextCharFormat format;
    format.setForeground(ColorFromColorref(color));
    MergeSelFormat(format);
}

void CNoteEditCtrl::SetSelBackColor(COLORREF color)
{
    // White stands for no background, as NoteCharFormats::Read reports it. The top byte is
    // ignored, so 0xFFFFFFFF counts as white too. Clearing the property leaves the text without a
    // colour of its own behind it, where a white brush would be stored with the note.
    if ((color & 0xFFFFFF) == 0xFFFFFF)
    {
        ClearSelProperty(QTextFormat::BackgroundBrush);
        return;
    }
    QTextCharFormat format;
    format.setBackground(ColorFromColorref(color));
    MergeSelFormat(format);
}

// ---- paragraph formats ----------------------------------------------------

CNoteParaFormat CNoteEditCtrl::GetParaFormat() const
{
    // The paragraph where the selection starts speaks for the whole selection; unlike
    // GetSelCharFormat, nothing tells the caller that later paragraphs differ.
    const QTextBlockFormat f = document()->findBlock(textCursor().selectionStart()).blockFormat();
    CNoteParaFormat out;
    out.numbering = Style(f);
    out.numberingStart = Start(f);
    out.startIndent = NoteLists::StartIndent(f);
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    // Justified text matches neither test and is reported as left aligned.
    out.alignment = h & Qt::AlignHCenter                       ? Qt::AlignHCenter
                    : h & (Qt::AlignRight | Qt::AlignTrailing) ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    return out;
}

void CNoteEditCtrl::AlignLeft()
{
    setAlignment(Qt::AlignLeft);
}

void CNoteEditCtrl::AlignCenter()
{
    setAlignment(Qt::AlignHCenter);
}

void CNoteEditCtrl::AlignRight()
{
    setAlignment(Qt::AlignRight);
}

// Like the list commands after it, this hands NoteLists a copy of the cursor: the change reaches
// the document, while the editor's caret is not set from the copy.
void CNoteEditCtrl::SetNumbering(bool on, int style, int indent, int start)
{
    QTextCursor cursor = textCursor();
    NoteLists::SetNumbering(cursor, on, style, indent, start);
}

void CNoteEditCtrl::SetBullets(bool on, int indent)
{
    QTextCursor cursor = textCursor();
    NoteLists::SetBullets(cursor, on, indent);
}

void CNoteEditCtrl::IndentListParagraph(int twips)
{
    QTextCursor cursor = textCursor();
    NoteLists::IndentListParagraph(cursor, twips);
}

void CNoteEditCtrl::OutdentListParagraph(int twips)
{
    QTextCursor cursor = textCursor();
    NoteLists::OutdentListParagraph(cursor, twips);
}

void CNoteEditCtrl::ClearListIndent()
{
    QTextCursor cursor = textCursor();
    NoteLists::ClearListIndent(cursor);
}

void CNoteEditCtrl::StepListStart(bool up)
{
    QTextCursor cursor = textCursor();
    NoteLists::StepListStart(cursor, up);
}

void CNoteEditCtrl::EndNumbering()
{
    QTextCursor cursor = textCursor();
    NoteLists::EndNumbering(cursor);
}

void CNoteEditCtrl::ContinueNumbering()
{
    QTextCursor cursor = textCursor();
    NoteLists::ContinueNumbering(cursor);
}

// Unlike the other list commands, this goes by the paragraph number given and not by the
// selection.
void CNoteEditCtrl::RenumberFollowingItems(bool stepUp, int paragraph, int value, int indent)
{
    NoteLists::RenumberFollowingItems(*document(), stepUp, paragraph, value, indent);
}

// ---- end format and arrow -------------------------------------------------

void CNoteEditCtrl::ResetFormatAtEnd()
{
    // Only the insertion point: a selection reaching the end keeps its formats.
    const QTextCursor cursor = textCursor();
    const int length = GetTextLength();
    if (cursor.hasSelection() || length <= 0 || cursor.position() != length)
        return;
    // Selects the last character alone: in a text of 20 characters, the one from 19 to 20.
    QTextCursor last(document());
    last.setPosition(length - 1);
    last.setPosition(length, QTextCursor::KeepAnchor);
    // Text typed at the end takes the look of the last character. Properties outside the carried
    // ones, such as a link's address, stay as the insertion format has them.
    setCurrentCharFormat(NoteCharFormats::CarryEditProperties(currentCharFormat(), last.charFormat()));
}

// Replaces a typed --> before the caret by one arrow character in the symbol face. With the caret
// at 10 it looks at 7 to 10 and does nothing unless the text there matches exactly.
void CNoteEditCtrl::ReplaceArrowSequence()
{
    const QTextCursor cursor = textCursor();
    // Taken before the replacement and set again after it, so that text typed next does not come
    // out in the symbol face.
    const QTextCharFormat remembered = currentCharFormat();
    if (cursor.selectionStart() < 3)
        return;
    QTextCursor sequence(document());
    sequence.setPosition(cursor.selectionStart() - 3);
    // Reaching to the selection's end makes the range longer than three characters when something
    // is selected, so the comparison then fails and the selection stays.
    sequence.setPosition(cursor.selectionEnd(), QTextCursor::KeepAnchor);
    if (sequence.selectedText() != QLatin1String("-->"))
        return;
    QTextCharFormat arrow = sequence.charFormat();
    arrow.setFontFamilies({SymbolArrow::Face()});
    // The copied format may still name the text's old font here; cleared, the families list is the
    // one font name left.
    arrow.clearProperty(QTextFormat::FontFamily);
    sequence.beginEditBlock();
    sequence.insertText(QString(QChar{SymbolArrow::kStoredChar}), arrow);
    sequence.endEditBlock();
    setTextCursor(sequence);
    setCurrentCharFormat(remembered);
}

// ---- links, fonts, spelling -----------------------------------------------

void CNoteEditCtrl::OpenLink()
{
    // The text is what UpdateLinkAt last recorded, and it is empty when the pointer was last over
    // no link.
    if (m_strLinkText.isEmpty() || PlatformShell::OpenLink(m_strLinkText))
        return;
    const bool mail = PlatformShell::LinkUrl(m_strLinkText).scheme() == QLatin1String("mailto");
    Prompts().MessageBox(
        QStringLiteral("The link could not be opened:\n%1\n\nIs a %2 installed?")
            .arg(m_strLinkText, mail ? QStringLiteral("mail program") : QStringLiteral("web browser")),
        QStringLiteral("Open Link"), PromptButtons::Ok, PromptIcon::Warning);
}

void CNoteEditCtrl::EnumerateFonts(QStringList& faces) const
{
    // Faces are appended without emptying the list first, so the caller decides what it starts
    // with. Private families are those the system keeps out of font choices.
    for (const QString& family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family) &&
            IsListedFontFace(family, QFontDatabase::isSmoothlyScalable(family)))
            faces.append(family);
}

// Refuses fonts that do not scale and names holding a character set mark. The match is by case and
// anywhere in the name: "Arial CE" is left out, "Century" stays.
bool CNoteEditCtrl::IsListedFontFace(const QString& face, bool outline)
{
    if (!outline)
        return false;
    for (const char* variant : {"Greek", "CYR", "Baltic", "CE", "TUR"})
        if (face.contains(QLatin1String(variant), Qt::CaseSensitive))
            return false;
    return true;
}

void CNoteEditCtrl::EnableSpellCheck(bool on)
{
    // Marks must go while the hook still counts as on, since SpellClearMarks does nothing once
    // m_bSpellHook is false.
    if (!on)
        SpellClearMarks();
    DeleteSpellHook();
    if (on)
        CreateSpellHook();
}

void CNoteEditCtrl::SpellRecheckAll()
{
    if (!m_bSpellHook)
        return;
    // The style is read from the application again first, so a recheck also shows changed mark
    // settings.
    ApplyMarkStyle();
    m_pHighlighter->RecheckAll();
}

void CNoteEditCtrl::SpellClearMarks()
{
    if (m_bSpellHook)
        m_pHighlighter->ClearMarks();
}

void CNoteEditCtrl::CreateSpellHook()
{
    // The highlighter keeps the service it was made with; a control made before
    // the service existed gets a new one.
    if (m_pHighlighterService != GetSpellService())
    {
        // The old highlighter goes before the new one is made, so that two are not at work on the
        // same document.
        delete m_pHighlighter;
        m_pHighlighter = new CNoteHighlighter(document(), GetSpellService());
        m_pHighlighterService = GetSpellService();
    }
    m_bSpellHook = true;
    ApplyMarkStyle();
    m_pHighlighter->SetCheckingEnabled(true);
}

void CNoteEditCtrl::DeleteSpellHook()
{
    m_bSpellHook = false;
    // The highlighter is switched off but kept; turning checking on again with the same service
    // reuses it.
    m_pHighlighter->SetCheckingEnabled(false);
}

void CNoteEditCtrl::ApplyMarkStyle()
{
    // Without an application object the highlighter keeps the style it has.
    if (theApp)
        m_pHighlighter->SetMarkStyle(theApp->m_nSpellMarkFlags, theApp->m_crSpellMarkColor);
}

// ---- keys -----------------------------------------------------------------

bool CNoteEditCtrl::AtParagraphStart() const
{
    // A selection that begins at the paragraph's start counts as well, however far it reaches.
    const int start = textCursor().selectionStart();
    return start == document()->findBlock(start).position();
}

// How many more characters fit. Selected text counts as free because input replaces it: with a
// limit of 100, a length of 98 and 5 selected, 7 fit. Below zero when the note is already over the
// limit.
int CNoteEditCtrl::Room() const
{
    const QTextCursor cursor = textCursor();
    return m_nTextLimit - GetTextLength() + (cursor.selectionEnd() - cursor.selectionStart());
}

// True means that the input does not fit and the caller must drop it; the beep has then been
// given. Ask before changing the text, as the answer depends on the selection still being there.
bool CNoteEditCtrl::RefuseInput(int characters)
{
    if (characters <= Room())
        return false;
    QApplication::beep();
    return true;
}

// The list handlers get the first say over Tab, Backspace and Enter; false from OnBackspace or
// OnEnter passes the key on to the default handler. Other keys go to QTextEdit after the limit
// check.
void CNoteEditCtrl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isReadOnly())
    {
        QTextEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Tab && !HasCommandModifier(event))
    {
        OnTab();
        event->accept();
    }
    else if (key == Qt::Key_Backspace && !HasCommandModifier(event))
    {
        if (OnBackspace())
            event->accept();
        else
            DefaultBackspace(event);
    }
    else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !HasCommandModifier(event))
    {
        if (OnEnter())
            event->accept();
        else
            DefaultEnter(event);
    }
    else
    {
        const QString text = event->text();
        // isPrint keeps out control characters such as Escape's, so keys that add no text work in
        // a full note.
        const bool inserts = !text.isEmpty() && text.at(0).isPrint() && !HasCommandModifier(event);
        if (inserts && RefuseInput(int(text.size())))
        {
            event->accept();
            return;
        }
        // This has to come before QTextEdit handles the key, because the typed character takes the
        // insertion format of that moment.
        if (inserts)
            LeaveLinkAtItsEnd();
        QTextEdit::keyPressEvent(event);
        if (IsArrowKey(key))
            ResetFormatAtEnd();
        // Ordinary typing ends here without a notice; moving the caret, or pressing Shift, goes on
        // to tell the format controls.
        if (!IsArrowKey(key) && key != Qt::Key_Shift)
            return;
    }
    NotifyFormatChanged();
}

// At the start of a list item Tab moves the item further in; elsewhere it inserts a tab character
// if there is room. Both ways use up the key.
bool CNoteEditCtrl::OnTab()
{
    QTextCursor cursor = textCursor();
    const int style = Style(document()->findBlock(cursor.selectionStart()).blockFormat());
    if (style == ListNone || !AtParagraphStart())
    {
        if (!RefuseInput(1))
        {
            cursor.insertText(QStringLiteral("\t"));
            setTextCursor(cursor);
        }
        return true;
    }
    if (style == ListBullet)
    {
        NoteLists::IndentListParagraph(cursor, kBulletStep);
        return true;
    }
    // The indent and the new style are one undo step. The item goes 300 twips in and takes the
    // next numbering style, counted from 1.
    cursor.beginEditBlock();
    NoteLists::IndentListParagraph(cursor, kNumberedStep);
    NoteLists::SetNumbering(cursor, true, NoteLists::NextStyle(style), -1, 1);
    cursor.endEditBlock();
    return true;
}

// The counterpart of OnTab at the start of a list item. Returns false, leaving the key to
// DefaultBackspace, outside a list, further into the text, and at a bullet without an indent.
bool CNoteEditCtrl::OnBackspace()
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QTextBlockFormat format = block.blockFormat();
    const int style = Style(format);
    if (style == ListNone || !AtParagraphStart())
        return false;
    if (Indent(format) > 0)
    {
        if (style == ListBullet)
        {
            NoteLists::OutdentListParagraph(cursor, kBulletStep);
            return true;
        }
        // One undo step again: the item goes back by what Tab added and takes the previous
        // numbering style.
        cursor.beginEditBlock();
        NoteLists::OutdentListParagraph(cursor, kNumberedStep);
        NoteLists::SetNumbering(cursor, true, NoteLists::PreviousStyle(style), -1, 1);
        cursor.endEditBlock();
        return true;
    }
    if (style == ListBullet)
        return false;
    // A numbered item that can go no further out leaves its numbering, and no text is deleted by
    // this key press.
    NoteLists::EndItemNumbering(cursor);
    return true;
}

// Returns true when the key is used up: a numbered item was split, or there was no room to split
// it. False lets DefaultEnter make the new paragraph.
bool CNoteEditCtrl::OnEnter()
{
    QTextCursor cursor = textCursor();
    const int style = Style(document()->findBlock(cursor.selectionStart()).blockFormat());
    if (style == ListNone)
        return false;
    if (AtParagraphStart())
    {
        // The paragraph leaves its list before the key makes a new one.
        if (style == ListBullet)
            NoteLists::ClearListIndent(cursor);
        else
            NoteLists::EndNumbering(cursor);
        return false;
    }
    // The plain insertBlock in DefaultEnter copies the paragraph's format, so the new paragraph is
    // bulleted without further work.
    if (style == ListBullet)
        return false;
    if (RefuseInput(1))
        return true;
    NoteLists::SplitNumberedItem(cursor);
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void CNoteEditCtrl::DefaultBackspace(QKeyEvent* event)
{
    // At the start of a list paragraph the key takes its marker away first.
    QTextCursor cursor = textCursor();
    // OnBackspace leaves a bullet without an indent to this test. The marker goes and the text
    // stays joined to nothing; the next Backspace acts on an ordinary paragraph.
    if (!cursor.hasSelection() && cursor.atBlockStart() && Style(cursor.blockFormat()) != ListNone)
    {
        NoteLists::SetNumbering(cursor, false, ListNone, 0, 1);
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CNoteEditCtrl::DefaultEnter(QKeyEvent* event)
{
    // An empty list item ends the list instead of making another item.
    QTextCursor cursor = textCursor();
    // A block's length includes its end, so 1 means that the paragraph holds no text.
    if (!cursor.hasSelection() && cursor.block().length() == 1 && Style(cursor.blockFormat()) != ListNone)
    {
        NoteLists::SetNumbering(cursor, false, ListNone, 0, 1);
        event->accept();
        return;
    }
    event->accept();
    if (RefuseInput(1))
        return;
    // QTextEdit would take an Enter in an empty formatted paragraph for
    // resetting its format; here Enter always makes a new paragraph (Shift+Enter
    // a line break), which keeps the paragraph's formats.
    cursor.beginEditBlock();
    // Room counted the selection as free, so it has to go before the new paragraph or line break
    // comes in.
    cursor.removeSelectedText();
    if (event->modifiers() & Qt::ShiftModifier)
        cursor.insertText(QString(QChar::LineSeparator));
    else
        cursor.insertBlock();
    cursor.endEditBlock();
    setTextCursor(cursor);
    // The new paragraph takes over the character format from before the break, a link's included.
    // This ends the link unless its text goes on behind the caret.
    LeaveLinkAtItsEnd();
    ensureCursorVisible();
}

// Text typed at the end of a pasted link goes after it, as in the programs links
// come from; typed inside the link, it belongs to the link.
void CNoteEditCtrl::LeaveLinkAtItsEnd()
{
    const QTextCursor cursor = textCursor();
    const QTextCharFormat current = cursor.charFormat();
    if (cursor.hasSelection() || !current.isAnchor())
        return;
    if (!cursor.atBlockEnd())
    {
        QTextCursor next = cursor;
        // charFormat gives the format of the character before a cursor, so one step on it
        // describes the character after the caret. The same address there means the caret is
        // inside the link; another address means that this link ends here.
        next.movePosition(QTextCursor::NextCharacter);
        const QTextCharFormat following = next.charFormat();
        if (following.isAnchor() && following.anchorHref() == current.anchorHref())
            return;
    }
    QTextCharFormat plain = current;
    // The link goes from the insertion format, while its colour and underline stay as they are.
    plain.clearProperty(QTextFormat::IsAnchor);
    plain.clearProperty(QTextFormat::AnchorHref);
    setCurrentCharFormat(plain);
}

// Counts released minus keys and, after at least two, lets a released > or period try the arrow.
// The count is a first filter: ReplaceArrowSequence still checks the text itself.
void CNoteEditCtrl::keyReleaseEvent(QKeyEvent* event)
{
    QTextEdit::keyReleaseEvent(event);
    // A key held down sends repeated releases; skipping them makes a held minus count once.
    if (event->isAutoRepeat())
        return;
    switch (event->key())
    {
    case Qt::Key_Minus:
        // A minus from the number pad starts the count over, so it cannot lead to an arrow.
        if (event->modifiers() & Qt::KeypadModifier)
            m_nMinusCount = 0;
        else
            ++m_nMinusCount;
        break;
    case Qt::Key_Period:
    // Where > is typed with Shift, letting Shift go first can make the release arrive as a period,
    // so both keys are taken.
    case Qt::Key_Greater:
        if (m_nMinusCount >= 2)
            ReplaceArrowSequence();
        m_nMinusCount = 0;
        break;
    // Shift is often let go between the minus signs and the >, so it must not reset the count.
    case Qt::Key_Shift:
        break;
    default:
        m_nMinusCount = 0;
        break;
    }
}

void CNoteEditCtrl::inputMethodEvent(QInputMethodEvent* event)
{
    if (!isReadOnly() && !event->commitString().isEmpty() && RefuseInput(int(event->commitString().size())))
    {
        // The event is passed on without its committed text: nothing is inserted, but the text
        // being composed stays in step with the input method.
        QInputMethodEvent refused(event->preeditString(), event->attributes());
        QTextEdit::inputMethodEvent(&refused);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

// ---- mouse ----------------------------------------------------------------

void CNoteEditCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
    {
        // The menu comes up on the press, and the press is kept from QTextEdit.
        OnRightButtonDown(event->position().toPoint());
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
    {
        NotifyFormatChanged();
        ResetFormatAtEnd();
    }
}

void CNoteEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bPaintMode && textCursor().hasSelection())
    {
        // The selection is dropped after painting, with the caret at its end. Left in place, its
        // highlight would cover the new colour and the next release would paint it again.
        SetSelBackColor(m_crPaint);
        QTextCursor cursor = textCursor();
        cursor.setPosition(cursor.selectionEnd());
        setTextCursor(cursor);
    }
    QTextEdit::mouseReleaseEvent(event);
}

void CNoteEditCtrl::mouseMoveEvent(QMouseEvent* event)
{
    UpdateLinkAt(event->position().toPoint());
    // Over a link the move is the link's, unless a selection is being dragged.
    if (m_bOverLink && event->buttons() == Qt::NoButton)
    {
        NotifyFormatChanged();
        event->accept();
        return;
    }
    QTextEdit::mouseMoveEvent(event);
    // Done after QTextEdit has handled the move, so that a pointer shape it may have set does not
    // last.
    UpdateCursor();
}

void CNoteEditCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button's press already showed the menu.
    event->accept();
}

// A misspelled word under the pointer gets the spelling menu; the editor's own menu follows only
// when that showed nothing. The two do not appear for the same click.
void CNoteEditCtrl::OnRightButtonDown(const QPoint& point)
{
    const QTextCursor remembered = textCursor();
    int handled = 0;
    if (m_bSpellHook && GetSpellService())
    {
        const int position = CharFromPos(point);
        // The flag makes UpdateCursor show an arrow while the menu is up, and must be cleared
        // before the second call.
        m_bMenuOpen = true;
        UpdateCursor();
        handled = RunSpellMenu(position, point);
        m_bMenuOpen = false;
        UpdateCursor();
        if (handled > 0)
        {
            // Setting the caret may scroll the view to it, so the scroll position is kept and put
            // back.
            const int scroll = verticalScrollBar()->value();
            QTextCursor caret(document());
            // A correction may have shortened the text: position 40 in a note now 38 long becomes
            // 38.
            caret.setPosition(qBound(0, position, GetTextLength()));
            setTextCursor(caret);
            verticalScrollBar()->setValue(scroll);
        }
    }
    if (m_bOwnMenu && handled <= 0)
    {
        // Cut and Copy work on the selection from before the click.
        setTextCursor(remembered);
        // Looked up again at the clicked point, so that Open Link is offered, and works, for the
        // link that was clicked.
        UpdateLinkAt(point);
        m_bMenuOpen = true;
        UpdateCursor();
        QMenu menu(this);
        if (m_bLinkMenu)
        {
            menu.addAction(QStringLiteral("Open Link"))->setData(int(CmdOpenLink));
            menu.addSeparator();
        }
        menu.addAction(QStringLiteral("Cut"))->setData(int(CmdCut));
        menu.addAction(QStringLiteral("Copy"))->setData(int(CmdCopy));
        menu.addAction(QStringLiteral("Paste"))->setData(int(CmdPaste));
        const int command = TrackPopupMenu(menu, viewport()->mapToGlobal(point));
        m_bMenuOpen = false;
        UpdateCursor();
        switch (command)
        {
        case CmdCopy:
            copy();
            break;
        case CmdPaste:
            paste();
            break;
        case CmdCut:
            cut();
            break;
        case CmdOpenLink:
            OpenLink();
            break;
        default:
            break;
        }
    }
    NotifyFormatChanged();
}

// Returns 1 when there was a marked word under the position, even if its menu was closed without a
// choice, and 0 when no menu was shown. OnRightButtonDown relies on this to choose between the
// menus.
int CNoteEditCtrl::RunSpellMenu(int position, const QPoint& point)
{
    SpellService* service = GetSpellService();
    if (position < 0 || !service || !m_pHighlighter)
        return 0;
    // Set before the marks are asked for, so that they follow the current settings.
    ApplyMarkStyle();
    const std::optional<SpellMarkRange> mark = m_pHighlighter->MarkAt(position);
    if (!mark)
        return 0;
    QMenu menu(this);
    const QStringList suggestions = CSpellMenu::Build(menu, *service, mark->word);
    const int command = TrackPopupMenu(menu, viewport()->mapToGlobal(point));
    CSpellMenu::Apply(command, suggestions, *mark, *m_pHighlighter, *service);
    return 1;
}

// Waits until the menu closes and returns the number stored with the chosen action, or 0 when it
// was dismissed.
int CNoteEditCtrl::TrackPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

int CNoteEditCtrl::CharFromPos(const QPoint& point) const
{
    // The character under the point, not the nearest caret position.
    const QPointF inDocument(point.x() + horizontalScrollBar()->value(),
                             point.y() + verticalScrollBar()->value());
    // hitTest gives the nearest position even for a point beside the text; it serves to find the
    // paragraph, and the lines below decide whether a character is really there.
    const int near = document()->documentLayout()->hitTest(inDocument, Qt::FuzzyHit);
    const QTextBlock block = document()->findBlock(qMax(0, near));
    const QTextLayout* layout = block.layout();
    if (near < 0 || !layout)
        return -1;
    const QPointF local = inDocument - layout->position();
    for (int i = 0; i < layout->lineCount(); ++i)
    {
        const QTextLine line = layout->lineAt(i);
        if (local.y() < line.y() || local.y() >= line.y() + line.height())
            continue;
        // The blank space right of a line's text counts as no character, so a click there meets
        // neither a link nor a spelling mark.
        if (local.x() < line.x() || local.x() >= line.x() + line.naturalTextWidth())
            return -1;
        const int offset = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
        // The paragraph's end is no character either: with five letters the length is 6, offsets 0
        // to 4 count and 5 gives -1.
        return offset < block.length() - 1 ? block.position() + offset : -1;
    }
    return -1;
}

void CNoteEditCtrl::UpdateLinkAt(const QPoint& point)
{
    // Cleared before the lookup, so that no earlier link is left behind when the point is over
    // none.
    m_bOverLink = false;
    m_bLinkMenu = false;
    m_strLinkText.clear();
    const int position = CharFromPos(point);
    if (position < 0)
        return;
    if (const std::optional<LinkOverlay::LinkRange> link = LinkOverlay::LinkAt(*document(), position))
    {
        m_bOverLink = true;
        m_bLinkMenu = true;
        m_strLinkText = link->text;
        UpdateCursor();
    }
}

// The order of the tests is the order of precedence: the paint pen stays even while a menu is
// open. The flags do not update the pointer themselves, so whoever changes one has to call this.
void CNoteEditCtrl::UpdateCursor()
{
    if (m_bPaintMode)
        viewport()->setCursor(m_paintCursor);
    else if (m_bMenuOpen)
        viewport()->setCursor(Qt::ArrowCursor);
    else if (m_bOverLink)
        viewport()->setCursor(Qt::IBeamCursor);
    else
        viewport()->setCursor(textInteractionFlags() & (Qt::TextEditable | Qt::TextSelectableByMouse)
                                  ? Qt::IBeamCursor
                                  : Qt::ArrowCursor);
}

void CNoteEditCtrl::NotifyFormatChanged()
{
    if (m_pOwner)
        emit formatChanged();
}

// ---- painting and the clipboard -------------------------------------------

void CNoteEditCtrl::paintEvent(QPaintEvent* event)
{
    // QTextEdit draws the text first; list markers and arrows are painted over it.
    QTextEdit::paintEvent(event);
    QPainter painter(viewport());
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The painter is shifted by the scroll offset so that the helpers work in document
    // coordinates, and the clip moves with it: a strip at 10 with the view scrolled by 200 is 210
    // in the document.
    painter.translate(-offset);
    const QRectF clip = QRectF(event->rect()).translated(offset);
    const QColor text = palette().color(QPalette::Text);
    CListMarkerPainter::Paint(painter, *document(), clip, text);

    const QTextCursor cursor = textCursor();
    // Without the focus the inactive colours are used, so an arrow inside a selection matches the
    // text around it.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    SymbolArrow::PaintOptions options;
    options.text = text;
    options.selectionStart = cursor.selectionStart();
    options.selectionEnd = cursor.selectionEnd();
    options.highlight = palette().color(group, QPalette::Highlight);
    options.highlightedText = palette().color(group, QPalette::HighlightedText);
    SymbolArrow::PaintStandIns(painter, *document(), clip, options);
}

QMimeData* CNoteEditCtrl::createMimeDataFromSelection() const
{
    // QTextEdit calls this for copying, cutting and dragging alike, and the caller takes over the
    // returned object.
    return NoteClipboard::MimeDataFromSelection(textCursor());
}

bool CNoteEditCtrl::canInsertFromMimeData(const QMimeData* source) const
{
    return NoteClipboard::CanInsert(source);
}

void CNoteEditCtrl::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !NoteClipboard::CanInsert(source))
        return;
    // A paste that does not fit is said in words: a beep alone goes unheard
    // on most desktops, and the end of a long capture would be lost unseen.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Formatted with grouped digits whatever the system's language, to suit the English message:
    // 32000 reads 32,000.
    const QString limit = english.toString(m_nTextLimit);
    // Room counts the selection as free, so pasting over selected text works even in a full note.
    if (Room() <= 0)
    {
        Prompts().MessageBox(QStringLiteral("The note already holds %1 characters, as many as a note can "
                                            "hold, so nothing was pasted.")
                                 .arg(limit),
                             QStringLiteral("Text Too Long"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    QTextCursor cursor = textCursor();
    const int cut = NoteClipboard::Insert(source, cursor, m_nTextLimit);
    // Insert moved a copy of the cursor; setting it puts the caret after the pasted text.
    setTextCursor(cursor);
    ensureCursorVisible();
    if (cut > 0)
        Prompts().MessageBox(QStringLiteral("The text was too long for the note and was cut to fit: a note "
                                            "holds at most %1 characters, so the last %2 characters of the "
                                            "text were left out.")
                                 .arg(limit, english.toString(cut)),
                             QStringLiteral("Text Too Long"), PromptButtons::Ok, PromptIcon::Warning);
}
