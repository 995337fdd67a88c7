#pragma once

#include "mainwnd/AppAttachmentStyle.h"
#include "mainwnd/CardBodyRenderer.h"
#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCardTypes.h"
#include "platform/Rect.h"

#include <QBasicTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class CAttachment;
class CMainFrame;
class CNote;
class CNoteList;
class QMenu;
class QPrinter;
class QScrollBar;

// The note-card view of the main window: the current list as a vertical
// stack of cards with its own scroll bar. It owns the scrolling, the mouse
// (selection, drag reordering with auto-scroll), the context menu, the
// confirmed permanent deletes and the bookkeeping that removes a deleted
// note from every index. The cards themselves are CNoteCard/CNoteCardStack.
class CNotesView : public QWidget
{
    Q_OBJECT

public:
    // Scroll codes of OnVScroll: the scroll bar's own, then the view's.
    enum ScrollCode
    {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SCROLL_NOTES_STEP_UP = 2201,
        SCROLL_NOTES_STEP_DOWN = 2202,
        SCROLL_NOTES_BOTTOM = 2203,
        SCROLL_NOTES_TOP = 2204,
        SCROLL_NOTES_PIXEL_UP = 2205,
        SCROLL_NOTES_BY = 2206
    };
    enum TimerId
    {
        TIMER_AUTOSCROLL_UP = 2201,
        TIMER_AUTOSCROLL_DOWN = 2202
    };
    // Context-menu commands; returned by the menu, never sent as commands.
    enum CardCommand
    {
        ID_CARD_EDIT_NOTE = 2209,
        ID_CARD_REMOVE_FROM_LIST = 2210,
        ID_CARD_DELETE_NOTE = 2211,
        ID_CARD_ZOOM_IN = 2212,
        ID_CARD_ZOOM_OUT = 2213,
        ID_CARD_SHIFT_LEFT = 2214,
        ID_CARD_SHIFT_RIGHT = 2215,
        ID_CARD_RESTORE = 2216,
        ID_CARD_OPEN_ATTACHMENT = 2217,
        ID_CARD_EXTRACT_ATTACHMENT = 2218
    };
    static constexpr int kScrollBarId = 2199;
    static constexpr int kSearchBoxId = 3019; // the search bar's search box
    static constexpr int kLineStep = 140;

    // Opens an editor on a working copy of the note; true when it was saved
    // (the copy then holds the saved note). Without one the application's
    // note editor opens.
    using NoteEditor = std::function<bool(CNote& working)>;

    explicit CNotesView(QWidget* parent = nullptr);
    ~CNotesView() override;

    void OnInitialUpdate();
    void RecalcLayout(bool positionOnly = false);
    void RecalcAndInvalidate(bool positionOnly = false);
    void ScrollToTop();
    void ScrollToBottom();
    void ScrollSelectedIntoView();
    void ShowFirstSelectedCard();

    void OnVScroll(int code, int amount = 0);
    bool OnMouseWheel(int delta);
    void OnLButtonDown(const QPoint& point);
    void OnLButtonUp(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnRButtonDown(const QPoint& point, const QPoint& globalPoint);
    void OnMouseMove(const QPoint& point, Qt::MouseButtons buttons);
    void OnTimer(int id);
    bool OnSetCursor();
    void OnDraw(QPainter& painter);

    void EditNote();
    void SetNoteEditor(NoteEditor editor) { m_fnEditNote = std::move(editor); }
    void RemoveNoteFromList(int id);
    // Removes the note from its note file and from every index and list;
    // false when its note file could not be read or written (nothing changes).
    bool DeleteNoteData(CNote note);
    void DeleteSelectedNote();
    void DeleteCurrentNotes();
    void DeleteNotes(CNoteList notes);

    // Print what the view shows, with the print dialog or straight to the
    // printer, or preview it.
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    QPrinter& Printer();
    bool PrintCards(QPrinter& printer);

    // The popup of a selected card; RunCardCommand carries out what it returned.
    void BuildCardMenu(QMenu& menu) const;
    void RunCardCommand(int id);

    // The attachment of the selected note at the point (its index, -1 for
    // none) and the part of it that was hit.
    int HitAttachment(const QPoint& point, int& part);
    // The picture operations on the selected note's attachment by index; each
    // is stored in the note file at once.
    void ZoomAttachmentImage(bool in, int index);
    void ShiftAttachmentImage(int part, int index);
    void RestoreAttachmentImage(int index);
    void OpenAttachment(const CAttachment& attachment);
    void ExtractAttachment(const CAttachment& attachment);
    // The shift that keeps a picture of width pictureWidth (natural width
    // naturalWidth) covering the visible width.
    static int ClampImageShift(int shift, int pictureWidth, int visibleWidth, int naturalWidth);

    // What the cards are laid out and drawn with, from the application's settings.
    CardContext MakeCardContext();
    // The highest scroll position the bar allows.
    int MaxScrollPos() const;
    bool IsTimerRunning(int id) const;
    // True while the cards near the view (a screen above and below) still
    // have estimated heights to be measured.
    bool IsRefiningHeights() const { return m_refineTimer.isActive(); }

    QScrollBar* m_pScrollBar = nullptr;
    CRect m_rcList;
    CRect m_rcScreen;
    CRect m_rcDragClip;
    bool m_bDragging = false;
    bool m_bNoDrag = false;
    bool m_bScrollNotify = true;
    bool m_bMouseReady = false;
    int m_nSelectedId = -1;
    int m_nHoverId = -1;
    int m_nAutoScrollTimer = -1;
    int m_nWheelStep = 50;
    int m_nScrollBarWidth = 0;
    int m_nScrollPos = 0;
    int m_nLastDrawnPos = -1;
    // The attachment the context menu was opened on; -1 for the card itself.
    int m_nMenuAttachment = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    CNoteList* CurrentNotes() const;
    CMainFrame* Frame() const;
    void EnableDeleteNoteItem(bool enable);
    void UpdateTotalNotes(int deleted);
    void InvalidateList();
    void OnScrollBarAction(int action);
    void SetTimer(int id);
    void KillTimer(int id);
    void BringCardIntoView(const CNote* note, bool throughScrollCode);
    bool IsSearchBoxFocused() const;
    // Deletes the notes from the database (CNoteDeleter) and the current
    // list; returns the ids deleted.
    QList<int> DeleteFromDatabase(const QList<CNote>& notes);
    void ReportFailedDeletes(int failed);
    // The busy notice with the text; an empty text hides it.
    void ShowBusy(const QString& text);
    bool OpenEditor(CNote& working);
    // Lays the list out again after notes left it.
    // After notes left the list: relayout, and the side bar's active tree is
    // rebuilt and shows noteId's place.
    void FinishRemoval(int noteId);
    void RefreshSideBar(int noteId);
    // The scroll bar's range from the card heights and its position from
    // m_nScrollPos; cards are placed again only when the position had to move.
    void UpdateScrollBar(const CardContext& context);
    // The estimated heights of the cards near the view are replaced by exact
    // ones a little at a time; the cards in view stay where they are.
    void ScheduleRefine();
    void RefineCardHeights();

    CAttachment* SelectedAttachment(int index, CNote** note = nullptr);
    // A click (or, with open, a double-click) on a part of an attachment.
    void DoAttachmentPart(int part, int index, bool open);
    // Writes the note with its changed attachment into its note file; a
    // failure is reported.
    bool StoreAttachmentChange(const CNote& note);
    void BuildAttachmentMenu(QMenu& menu) const;
    void RunAttachmentCommand(int id);

    CCardBodyRenderer m_bodies;
    CAppAttachmentStyle m_attachmentStyle;
    CCardHeightCache m_heights;
    QBasicTimer m_timerUp;
    QBasicTimer m_timerDown;
    NoteEditor m_fnEditNote;
    std::unique_ptr<QPrinter> m_pPrinter;
    // While several notes are deleted at once the list is laid out only at the end.
    bool m_bBatchRemoval = false;
    QTimer m_refineTimer;
};
