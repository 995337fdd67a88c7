#pragma once

#include "notesdb/Source.h"
#include "platform/Rect.h"

#include <QWidget>

class CAuthorList;

// One source shown as its formatted citation, word-wrapped in a box centred
// on a grey field. The source editor, the note editor and the import note
// viewer place one over a placeholder of theirs.
class CSourcePreviewWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CSourcePreviewWnd(QWidget* parent = nullptr);

    // Takes the placeholder's rectangle in parent (none without one) and shows
    // itself. Callers pass text heights of 16 to 18.
    void Create(QWidget* placeholder, QWidget* parent, int textHeight);
    // Shows a copy of the source, formatted with the author table (the
    // application's when null).
    void SetSource(const CSource& source, const CAuthorList* authors = nullptr);

    const CSource& Source() const { return m_Source; }
    int TextHeight() const { return m_nTextHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();

    CRect m_rcClient;
    CRect m_rcLayout; // the client with its top moved so that the entry is centred
    CSource m_Source;
    int m_nTextHeight = 17;
    const CAuthorList* m_pAuthors = nullptr;
};
