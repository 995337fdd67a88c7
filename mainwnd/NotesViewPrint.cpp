// Printing the card view: Ctrl+P and the print commands print what the view
// shows, one page, scaled to the page's width.
#include "mainwnd/NotesView.h"
#include "platform/Prompts.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

// Created on first use and then kept, so choices made in the print dialog also apply to later
// direct prints and to the preview.
QPrinter& CNotesView::Printer()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

bool CNotesView::PrintCards(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QRect shown = rect();
    if (!shown.isEmpty())
    {
        // The smaller ratio wins, so the whole view fits: 800 x 600 on a 4800 x 6600 page gives 6
        // and 11, hence 6. An empty view skips this, as it would divide by zero.
        const double scale = std::min(page.width() / shown.width(), page.height() / shown.height());
        painter.scale(scale, scale);
    }
    OnDraw(painter);
    return painter.end();
}

void CNotesView::OnFilePrint(bool withDialog)
{
    QPrinter& printer = Printer();
    if (withDialog)
    {
        QPrintDialog dialog(&printer, window());
        // Cancelling is not a failure: it returns without printing and without a message.
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (!PrintCards(printer))
        Prompts().MessageBox(QStringLiteral("Failed to start print job."), QStringLiteral("Tallowin"),
                             PromptButtons::Ok, PromptIcon::Warning);
}

void CNotesView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&Printer(), window());
    // The preview can ask for painting more than once, for example after a change of page setup,
    // so the cards are drawn anew for each request.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintCards(*printer); });
    preview.exec();
}
