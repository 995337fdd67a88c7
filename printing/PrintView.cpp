/*
 * Shows the document in a centred column and prints it in a layout of its own. On screen, SetRect
 * turns the formatting rectangle into root frame margins and a fixed wrap width, and
 * CentreTextWidth fits that rectangle to the column. For paper, PrintDocument paginates a clone,
 * so the view's layout is not touched. One printer object, made on first use, serves print,
 * preview and page setup, so settings made in one carry over to the next.
 */
#include "printing/PrintView.h"

#include "platform/Prompts.h"
#include "printing/PrintApp.h"
#include "printing/PrintTypes.h"
#include "widgets/PaperPalette.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace
{
constexpr double kTwipsPerInch = 1440.0;
}

CPrintView::CPrintView(CPrintApp& app, QWidget* parent) : QTextEdit(parent), m_app(app)
{
    // The column keeps its place whether or not the text needs scrolling.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptRichText(true);
    SetPaperPalette(*this);
}

CPrintView::~CPrintView() = default;

void CPrintView::OnInitialUpdate()
{
    CRect rc = CRect::FromQRect(viewport()->rect());
    rc.top += 10;
    rc.bottom -= 1;
    // CentreTextWidth starts from the rectangle stored here, so the two calls must stay in this
    // order.
    SetRect(rc);
    CentreTextWidth();
    m_rectMargin = CRect(1800, 1440, 1800, 1440);
    ApplyMargins();
}

void CPrintView::ApplyMargins()
{
    // Without a printer there is nothing to set yet; Printer() calls this again when it makes one.
    // 1800 twips are 1.25 inches.
    if (!m_pPrinter || m_rectMargin.IsRectNull())
        return;
    m_pPrinter->setPageMargins(QMarginsF(m_rectMargin.left / kTwipsPerInch, m_rectMargin.top / kTwipsPerInch,
                                         m_rectMargin.right / kTwipsPerInch,
                                         m_rectMargin.bottom / kTwipsPerInch),
                               QPageLayout::Inch);
}

void CPrintView::SetRect(const CRect& rc)
{
    m_rcFormat = rc;
    // The document cannot start left of the view, so a column wider than the
    // view scrolls sideways instead.
    const int left = std::max(0, rc.left);
    QTextFrame* root = document()->rootFrame();
    QTextFrameFormat frame = root->frameFormat();
    frame.setLeftMargin(left);
    frame.setRightMargin(0);
    frame.setTopMargin(std::max(0, rc.top));
    frame.setBottomMargin(std::max(0, viewport()->height() - rc.bottom));
    root->setFrameFormat(frame);
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The wrap width counts from the view's edge and so includes the left margin: left 131 and a
    // column of 538 give 669.
    setLineWrapColumnOrWidth(left + std::max(1, rc.Width()));
}

int CPrintView::CentreTextWidth()
{
    CRect rc = m_rcFormat;
    // Integer division cuts toward zero: a width of 800 gives 131 a side and a column of 538,
    // while 801 gives 132 and 537. In a rectangle narrower than the column this is negative and
    // the edges move outwards.
    const int a = (rc.right - rc.left - kTextColumnWidth) / 2;
    rc.left += a;
    rc.right -= a;
    SetRect(rc);
    return rc.Width();
}

QPrinter& CPrintView::Printer()
{
    if (!m_pPrinter)
    {
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ApplyMargins();
    }
    return *m_pPrinter;
}

bool CPrintView::PrintDocument(QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The page margins place the text on paper; the view's own placement stays on screen.
    std::unique_ptr<QTextDocument> pages(document()->clone());
    pages->setDocumentMargin(0);
    QTextFrameFormat frame = pages->rootFrame()->frameFormat();
    frame.setLeftMargin(0);
    frame.setRightMargin(0);
    frame.setTopMargin(0);
    frame.setBottomMargin(0);
    pages->rootFrame()->setFrameFormat(frame);
    // Laid out in screen units, where indents, pictures and fonts agree, and
    // drawn scaled to the printer's resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // At 1200 dots per inch on paper and 96 on screen the scale is 12.5, so a printable width of
    // 9000 dots is laid out as 720 units.
    const double scale = printer.resolution() / (screenDpi > 0 ? screenDpi : 96.0);
    const QRectF pageRect = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF page(pageRect.width() / scale, pageRect.height() / scale);
    pages->setPageSize(page);
    painter.scale(scale, scale);
    const int count = pages->pageCount();
    for (int i = 0; i < count; ++i)
    {
        if (i > 0 && !printer.newPage())
            return false;
        const QRectF area(0, i * page.height(), page.width(), page.height());
        painter.save();
        // Page i lies i page heights down the document, so it is shifted up to the top of the
        // sheet.
        painter.translate(0, -area.top());
        pages->drawContents(&painter, area);
        painter.restore();
    }
    return painter.end();
}

void CPrintView::FinishPrinting(bool printed)
{
    if (!printed)
    {
        Prompts().MessageBox(QStringLiteral("Failed to start print job."), QStringLiteral("Tallowin"),
                             PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    m_app.EndProgram(0);
}

void CPrintView::OnFilePrint(bool withDialog)
{
    QPrinter& printer = Printer();
    if (withDialog)
    {
        QPrintDialog dialog(&printer, window());
        if (dialog.exec() != QDialog::Accepted)
        {
            m_app.EndProgram(0);
            return;
        }
    }
    FinishPrinting(PrintDocument(printer));
}

void CPrintView::OnFilePrintPreview()
{
    QPrintPreviewDialog preview(&Printer(), window());
    // Each rendering the preview asks for overwrites this, so after the dialog it tells how the
    // latest one went.
    bool printed = true;
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &printed](QPrinter* printer) { printed = PrintDocument(*printer); });
    // The preview's own Print button prints and accepts; that print ends the program too.
    if (preview.exec() == QDialog::Accepted)
        FinishPrinting(printed);
}

void CPrintView::OnFilePrintSetup()
{
    QPageSetupDialog dialog(&Printer(), window());
    dialog.exec();
}
