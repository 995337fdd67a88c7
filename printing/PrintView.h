#pragma once

#include "platform/Rect.h"

#include <QTextEdit>
#include <memory>

class CPrintApp;
class QPrinter;

// The view of the composed document: an editable rich-text view whose text
// column is 537 pixels wide and centred, printed with margins of 1.25 inches
// left and right and 1 inch top and bottom.
class CPrintView : public QTextEdit
{
    Q_OBJECT

public:
    CPrintView(CPrintApp& app, QWidget* parent = nullptr);
    ~CPrintView() override;

    void OnInitialUpdate();
    // Centres a column of 537 pixels (538 when the difference is odd) in the
    // formatting rectangle; returns the column's width.
    int CentreTextWidth();
    // The rectangle the text is laid out in, in the view's client area; it may
    // reach beyond the client area's edges.
    CRect GetRect() const { return m_rcFormat; }
    void SetRect(const CRect& rc);
    // The page margins in twips.
    CRect GetMarginRect() const { return m_rectMargin; }

    // Print, with the print dialog or straight to the printer; the program
    // ends afterwards whether or not anything was printed. A printer that
    // cannot be opened is reported and the program stays.
    void OnFilePrint(bool withDialog);
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    // Lays the document out on the printer's pages and prints them; false
    // when the printer could not be opened.
    bool PrintDocument(QPrinter& printer);

    QPrinter& Printer();

private:
    void ApplyMargins();
    // The end of a print command: a printer that failed is reported, else the program ends.
    void FinishPrinting(bool printed);

    CPrintApp& m_app;
    CRect m_rcFormat;
    CRect m_rectMargin;
    std::unique_ptr<QPrinter> m_pPrinter;
};
