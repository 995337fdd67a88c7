#pragma once

#include "notesdb/SourceList.h"
#include "platform/Rect.h"

#include "notesdb/SourceEntry.h"

#include <QWidget>
#include <functional>

class QScrollBar;

// The source browser's list: every stored source (or those that pass the
// filters) as a formatted citation with its type icon, one selected. It
// loads "Data Files\Sources.dat" itself, runs the source editor for new and
// selected sources, deletes sources, and rewrites the file after each change.
class CSourcesListWnd : public QWidget
{
    Q_OBJECT

public:
    enum
    {
        IDC_SCROLLBAR = 2201
    };
    static constexpr int kTextHeight = 18;
    static constexpr int kLineStep = 47;
    // The filter entries that stand for every source.
    static inline const QString kAllTitles = QStringLiteral("<-ALL TITLES->");
    static inline const QString kAllAuthors = QStringLiteral("<-ALL AUTHORS->");
    static inline const QString kAllPublications = QStringLiteral("<-ALL PUBLICATIONS->");

    // Runs the source editor on the source; true when the user saved.
    using SourceEditor = std::function<bool(QWidget* parent, CSource* source)>;

    explicit CSourcesListWnd(QWidget* parent = nullptr);

    // Takes the placeholder's rectangle in parent and loads the sources.
    void Create(QWidget* placeholder, QWidget* parent);
    void SetDblClkNotify(bool notify) { m_bNotifyDblClk = notify; }
    // Another editor than the application's (tests).
    void SetSourceEditor(SourceEditor editor) { m_editor = std::move(editor); }

    // New, or the selected source; false when there is none to edit.
    bool EditSource(bool isNew);
    bool DeleteSelectedSource();
    // A source with notes in its note file, or linked to notes in memory.
    bool SourceHasNotes(int sourceId) const;

    void ResetFilter();
    void FilterByTitle(const QString& text);
    void FilterByAuthor(const QString& text);
    void FilterByPublication(const QString& text);

    void SelectSource(int id);
    void ScrollByWheel(bool down);
    void EnsureSelectionVisible();
    // Lays out again and repaints.
    void Refresh();
    // Lays out again only when the width changed (wrapping depends on it);
    // otherwise only the scroll range follows the height.
    void LayoutIfResized();

    int SelectedId() const { return m_nSelectedId; }
    int ScrollPos() const { return m_nScrollPos; }
    const CSourceList& ShownSources() const { return m_ShownSources; }
    const CSourceList& AllSources() const { return m_AllSources; }
    const CRect& ListArea() const { return m_rcList; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }

signals:
    // A change written to "Data Files\Sources.dat": the id created, edited or deleted.
    void sourcesChanged(int id);
    // A double-click on a source while the notify flag is set.
    void sourceDoubleClicked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Layout(bool force);
    void ScrollBy(int delta);
    void OnScrollValue(int value);
    void ApplyFilter(const QString& allText, const std::function<void(CSourceList&)>& keep,
                     const QString& text);
    // Writes the list as the new "Data Files\Sources.dat"; reports a failure.
    bool SaveSources(CSourceList& all);
    const CAuthorList& Authors() const;

    CRect m_rcList;
    CRect m_rcClient;
    CSourceList m_ShownSources;
    CSourceList m_AllSources;
    // The shown citations are formatted and not yet wrapped.
    bool m_bCitationsFresh = false;
    QScrollBar* m_pScrollBar = nullptr;
    bool m_bNotifyDblClk = false;
    int m_nSelectedId = -1;
    int m_nScrollBarWidth = 0;
    int m_nScrollPos = 0;
    int m_nLaidOutWidth = -1;
    SourceTypeIcons m_icons;
    SourceEditor m_editor;
};
