#pragma once

#include "mainwnd/NoteEditTypes.h"
#include "platform/Colorref.h"

#include <QCursor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextEdit>

class CNoteHighlighter;
class QMenu;
class SpellService;

// The rich-text control a note is written in: the edit-note dialog's note text,
// and read-only instances wherever a note is shown for reading. On QTextEdit it
// adds the character and paragraph formats the dialog drives, bulleted and
// numbered lists whose Tab, Backspace and Enter keys indent, outdent, end and
// renumber items (on paragraphs), the "-->" arrow, links shown over the text,
// a highlight-paint mode, its own right-click menu behind the spelling menu, a
// limit on what typing and pasting may add, and the background spell check.
//
// What the control shows over the text (spelling marks, links, list markers,
// stand-in arrows) never enters the document, so GetRtf() writes only the note.
class CNoteEditCtrl : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int kDefaultTextLimit = 31000;
    static constexpr COLORREF kDefaultPaintColor = 0x0000FFFF; // yellow
    static constexpr int kPaintCursorId = 331;

    // Commands of the control's own right-click menu.
    enum MenuCommand
    {
        CmdCopy = 1,
        CmdPaste = 2,
        CmdCut = 3,
        CmdOpenLink = 4,
    };

    explicit CNoteEditCtrl(QWidget* parent = nullptr);
    ~CNoteEditCtrl() override;

    // The spelling service every control checks with; the application sets it
    // at start-up (null: no checking anywhere).
    static void SetSpellService(SpellService* service);
    static SpellService* GetSpellService();

    // Called once by the host: formatChanged() is emitted while an owner is
    // set; ownMenu allows the control's right-click menu; spellCheck creates
    // the spelling hook.
    void Setup(QObject* owner, bool ownMenu, bool spellCheck);
    void EnableContextMenu(bool on) { m_bOwnMenu = on; }
    void SetPaintMode(bool on);
    bool IsPaintMode() const { return m_bPaintMode; }
    void SetPaintColor(COLORREF color) { m_crPaint = color; }
    COLORREF GetPaintColor() const { return m_crPaint; }

    // Typing and pasting never make the text longer than this (characters,
    // paragraph ends included); loading a note is not limited.
    void SetLimitText(int characters) { m_nTextLimit = characters; }
    int GetLimitText() const { return m_nTextLimit; }
    int GetTextLength() const;

    // The note's text: RTF in (caret at the start) and out, and the plain text.
    void LoadRtf(const QString& rtf);
    QString GetRtf() const;
    QString GetPlainText() const;

    // Character formats of the selection (the insertion format when empty).
    CNoteCharFormat GetSelCharFormat(unsigned mask = CNoteCharFormat::kEditMask) const;
    void SetSelFontFace(const QString& face);
    void SetSelFontSize(int points);
    void SetSelBold(bool on);
    void SetSelItalic(bool on);
    void SetSelUnderline(bool on);
    void SetSelTextColor(COLORREF color);
    // White (0xFFFFFF) removes the highlight.
    void SetSelBackColor(COLORREF color);

    // Paragraph formats of the selection's paragraphs.
    CNoteParaFormat GetParaFormat() const;
    void AlignLeft();
    void AlignCenter();
    void AlignRight();
    // Styles are RtfBlockProps::ListStyleValue; indents in twips. See NoteLists.
    void SetNumbering(bool on, int style, int indent, int start);
    void SetBullets(bool on, int indent);
    void IndentListParagraph(int twips);
    void OutdentListParagraph(int twips);
    void ClearListIndent();
    void StepListStart(bool up);
    void EndNumbering();
    void ContinueNumbering();
    void RenumberFollowingItems(bool stepUp, int paragraph, int value, int indent);

    // Typing at the end of the text continues in the format of the text before it.
    void ResetFormatAtEnd();
    // "-->" before the caret becomes one arrow in the "Wingdings" face.
    void ReplaceArrowSequence();

    // The link under the pointer (empty when none), and opening it.
    QString GetLinkText() const { return m_strLinkText; }
    bool IsOverLink() const { return m_bOverLink; }
    bool IsLinkMenu() const { return m_bLinkMenu; }
    void OpenLink();

    // Appends the font faces the dialog offers: outline fonts only, without
    // the script variants ("Greek", "CYR", "Baltic", "CE", "TUR" in the name).
    void EnumerateFonts(QStringList& faces) const;
    static bool IsListedFontFace(const QString& face, bool outline);

    // The spelling hook: checking of this control on (mark style of the
    // application) or off (marks removed).
    void EnableSpellCheck(bool on);
    bool HasSpellHook() const { return m_bSpellHook; }
    void SpellRecheckAll();
    void SpellClearMarks();
    CNoteHighlighter* Highlighter() const { return m_pHighlighter; }

signals:
    // The caret, the selection or the format may have changed (after Tab,
    // Backspace, Enter, the arrow keys, Shift, a left click, a right click and
    // while the pointer is over a link); only while an owner is set.
    void formatChanged();

protected:
    // Shows a menu at a global position and returns the command of the chosen
    // entry (its action's data), 0 when none was chosen.
    virtual int TrackPopupMenu(QMenu& menu, const QPoint& globalPos);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool OnTab();
    bool OnBackspace();
    bool OnEnter();
    // The control's own handling of a key the list rules passed on.
    void DefaultBackspace(QKeyEvent* event);
    void DefaultEnter(QKeyEvent* event);
    bool AtParagraphStart() const;
    int Room() const; // characters typing or pasting may still add
    bool RefuseInput(int characters);
    void LeaveLinkAtItsEnd();

    void OnRightButtonDown(const QPoint& point);
    int RunSpellMenu(int position, const QPoint& point);
    int CharFromPos(const QPoint& point) const;
    void UpdateLinkAt(const QPoint& point);
    void UpdateCursor();
    void NotifyFormatChanged();

    void MergeSelFormat(const QTextCharFormat& format);
    void ClearSelProperty(int property);
    void CreateSpellHook();
    void DeleteSpellHook();
    void ApplyMarkStyle();

    QString m_strLinkText;
    QPointer<QObject> m_pOwner;
    QCursor m_paintCursor;
    CNoteHighlighter* m_pHighlighter = nullptr;
    QPointer<SpellService> m_pHighlighterService;
    bool m_bSpellHook = false;
    COLORREF m_crPaint = kDefaultPaintColor;
    bool m_bOverLink = false;
    bool m_bMenuOpen = false;
    bool m_bLinkMenu = false;
    bool m_bOwnMenu = true;
    bool m_bPaintMode = false;
    int m_nMinusCount = 0;
    int m_nTextLimit = kDefaultTextLimit;
};
