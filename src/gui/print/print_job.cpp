// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_job.h"

#include "core/format/outline_file.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/settings/font_setting.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "core/util/end_request.h"
#include "core/util/file_descriptor.h"
#include "gui/common/font_chooser.h"
#include "gui/common/program_text.h"
#include "gui/print/printer_measurer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>

#include <cstdio>
#include <new>

namespace orlith {
namespace {

using namespace setting_names;

// The platform's MulDiv: the product over the divisor, to the nearest integer.
int MulDiv(int number, int numerator, int denominator)
{
    // Widened before multiplying, because a font height times a printer resolution could exceed an
    // int.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    // Half the divisor is added away from zero, as the division truncates towards it: 7 * 1 / 2
    // gives 4 and -7 * 1 / 2 gives -4. This relies on a positive divisor.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

void PrintError(const QString& message)
{
    // The message is passed as an argument and not as the format, since it can contain a file path
    // with percent signs.
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// The whole sheet in device units, with the drawing origin at its corner (full-page mode).
PrintRect PaperRect(const QPrinter& printer)
{
    // width and height cover the whole sheet only in full-page mode, so Layout switches that on
    // before it asks.
    return {0, 0, printer.width(), printer.height()};
}

// The part of the sheet the printer can print on: the paper less its unprintable border.
PrintRect PrintableRect(const QPrinter& printer, int dpiX, int dpiY)
{
    // A copy, so changing its unit leaves the printer's own layout alone.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    const QMarginsF border = layout.minimumMargins();
    const PrintRect paper = PaperRect(printer);
    // Inches times dots per inch give device units, cut to whole ones. With a border of 0.25 inch
    // at 600 dpi on paper 5100 units wide, the left edge is 150 and the right edge 4950.
    return {static_cast<int>(border.left() * dpiX), static_cast<int>(border.top() * dpiY),
            paper.nRight - static_cast<int>(border.right() * dpiX),
            paper.nBottom - static_cast<int>(border.bottom() * dpiY)};
}

} // namespace

QFont PrinterFont(ISettingsStore& store, const QPrinter& printer)
{
    CFontSetting setting(kPrinterFontSection);
    setting.Load(store);
    QFont font = FontFromLogFont(setting.Font());
    int height = setting.Font().lfHeight;
    // Only the size counts, so a negative height is treated like the same positive one.
    if (height < 0)
        height = -height;
    // The height is taken as points, 72 to the inch: 10 at 1200 dpi gives 167 pixels. A height of
    // 0 falls back to the application font, whose pointSize is -1 when it was set in pixels; the
    // max covers that.
    const int pixels = height != 0
                           ? MulDiv(height, printer.logicalDpiY(), 72)
                           : MulDiv(std::max(1, QGuiApplication::font().pointSize()), printer.logicalDpiY(), 72);
    font.setPixelSize(std::max(1, pixels));
    return font;
}

PrintJob::PrintJob(ISettingsStore& store, QPrinter& printer, const QString& documentPath)
    : m_store(store), m_printer(printer), m_strHeading(QString::fromStdString(PrintHeading(documentPath.toStdString())))
{
}

bool PrintJob::Layout(const VisibleList& list, const PrintContent& content)
{
    // The margins count from the paper's edge, so the drawing origin is the paper's corner.
    m_printer.setFullPage(true);
    // Print queues and their output files are named after the document, as its heading is.
    m_printer.setDocName(m_strHeading);
    // The font comes first because the drawer and the measurer are both built from it; measuring
    // with another font than the one drawn would break lines in the wrong places.
    m_font = PrinterFont(m_store, m_printer);
    m_drawer.emplace(m_font, m_printer);
    const PrinterMeasurer measurer(m_font, m_printer);
    const Settings settings(m_store);
    const MarginsInches margins{settings.ReadMarginInches(kLeft), settings.ReadMarginInches(kTop),
                                settings.ReadMarginInches(kRight), settings.ReadMarginInches(kBottom)};
    const int dpiX = m_printer.logicalDpiX();
    const int dpiY = m_printer.logicalDpiY();
    m_margins = ApplyMargins(PaperRect(m_printer), PrintableRect(m_printer, dpiX, dpiY), dpiX, dpiY, margins,
                             measurer.Metrics());
    const PrintPageSettings pageSettings{settings.NumberOutline(), settings.PrintHeadings(),
                                         settings.PrintPageNumbers()};
    // False means that memory ran out. DrawJob still draws the job after that, while
    // PrintOutlineToPdf gives up.
    return m_layout.Build(list, measurer, m_margins.rectDraw, content, pageSettings);
}

void PrintJob::DrawPage(QPainter& painter, int page) const
{
    painter.setFont(m_font);
    // Measured for the printer and not the screen, so the heights are in the same device units as
    // the margins.
    const QFontMetrics metrics(m_font, &m_printer);
    // At least 1, so rows still advance with a font that reports no height.
    const int lineHeight = std::max(1, metrics.height() + metrics.leading());
    const int left = m_margins.nLeftOffset;
    const int top = m_margins.nTopOffset;
    const int width = m_layout.TextWidth();
    // Rows are drawn by their top edge, as text is placed on the printer.
    const auto drawAt = [&](int x, int row, const QString& text) {
        // drawText places the baseline, hence the added ascent. With top 100, line height 50 and
        // ascent 40, row 2 has its top edge at 200 and its baseline at 240.
        painter.drawText(x, top + row * lineHeight + metrics.ascent(), text);
    };
    const auto centred = [&](int row, const QString& text) {
        // A 1000 unit text in a width of 4000 starts 1500 in. A text wider than the column gets a
        // negative shift and sticks out equally on both sides.
        drawAt(left + (width - metrics.horizontalAdvance(text)) / 2, row, text);
    };
    if (m_layout.HasHeading())
        centred(0, m_strHeading);
    if (m_layout.HasPageNumber())
        centred(m_layout.PageNumberRow(), QStringLiteral("- %1 -").arg(page));
    // Pages count from 1, as DrawAll passes them. A page without lines still gets its heading and
    // number.
    const int first = m_layout.FirstLineOfPage(page);
    const int count = m_layout.LineCountOfPage(page);
    for (int i = 0; i < count; ++i) {
        const CPrintLine& line = m_layout.Lines()[static_cast<std::size_t>(first) + static_cast<std::size_t>(i)];
        const int row = m_layout.FirstLineRow() + i;
        // The drawer exists once Layout has run; without it the line is drawn as ordinary text at
        // the same position.
        if (m_drawer)
            m_drawer->Draw(painter, QPointF(left + line.nOffset, top + row * lineHeight + metrics.ascent()),
                           line.strText);
        else
            drawAt(left + line.nOffset, row, QString::fromStdString(line.strText));
    }
}

void PrintJob::DrawAll(QPainter& painter) const
{
    // A printer that makes no copies itself, such as a PDF file, is given each copy drawn.
    const int copies = m_printer.supportsMultipleCopies() ? 1 : std::max(1, m_printer.copyCount());
    const bool collate = m_printer.collateCopies();
    const int pages = PageCount();
    bool first = true;
    const auto draw = [&](int page) {
        // Starting the painter already opens the first page, so a new one is begun only before the
        // later ones; otherwise the job would start with a blank sheet.
        if (!first)
            m_printer.newPage();
        first = false;
        DrawPage(painter, page);
    };
    // Collated, the outer loop runs over copies: 2 copies of 3 pages come out as 1 2 3 1 2 3.
    // Uncollated it runs over pages and gives 1 1 2 2 3 3.
    for (int outer = 0; outer < (collate ? copies : pages); ++outer) {
        for (int inner = 0; inner < (collate ? pages : copies); ++inner) {
            // Ended from outside meanwhile: the job is cancelled rather than printed in part, and
            // the end need not wait for the remaining pages.
            if (IsEndRequested()) {
                m_printer.abort();
                return;
            }
            draw(collate ? inner + 1 : outer + 1);
        }
    }
}

// Prints a document file straight to PDF without a dialog, using the stored print settings.
// Returns 0 on success, 1 when the document cannot be read or the PDF cannot be written, and 2
// when memory runs out; each failure is also reported on stderr. Only size and orientation are
// taken from `page`, as the margins come from the settings.
int PrintOutlineToPdf(ISettingsStore& store, const QString& pdfPath, const QString& documentPath,
                      const QPageLayout& page)
{
    try {
        const auto bytes = ReadRegularFile(documentPath.toStdString());
        VisibleList list;
        // A value returned by ReadOutline means failure. The first test keeps a file that could
        // not be read from being dereferenced.
        if (!bytes || ReadOutline(*bytes, list).has_value()) {
            PrintError(ProgramText(texts::kFailedToOpenDocument));
            return 1;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(page.pageSize());
        printer.setPageOrientation(page.orientation());
        PrintJob job(store, printer, QFileInfo(documentPath).absoluteFilePath());
        const Settings settings(store);
        const PrintWhat what = settings.PrintMode1();
        // Texts clears the first flag and Outline the second; any other mode leaves both set.
        const PrintContent content{what != PrintWhat::Texts, what != PrintWhat::Outline, false};
        if (!job.Layout(list, content)) {
            PrintError(ProgramText(texts::kOutOfMemory));
            return 2;
        }
        QPainter painter;
        // The path is checked first, so painting starts only when the target folder exists and the
        // target is not itself a folder.
        if (!QFileInfo(pdfPath).dir().exists() || QFileInfo(pdfPath).isDir() || !painter.begin(&printer)) {
            PrintError(ProgramText(texts::kPrintPdfCannotWrite).arg(pdfPath));
            return 1;
        }
        job.DrawAll(painter);
        // Ending the painter completes the PDF, so a write that fails this late is still reported.
        if (!painter.end()) {
            PrintError(ProgramText(texts::kPrintPdfCannotWrite).arg(pdfPath));
            return 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        PrintError(ProgramText(texts::kOutOfMemory));
        return 2;
    }
}

} // namespace orlith
