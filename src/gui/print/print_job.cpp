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

// Widths in the printer font on the printer's own resolution.
class PrinterMeasurer final : public IPrintMeasurer {
public:
    PrinterMeasurer(const QFont& font, QPrinter& printer) : m_metrics(font, &printer) {}
    PrintFontMetrics Metrics() const override
    {
        return {m_metrics.height(), m_metrics.leading(), m_metrics.maxWidth()};
    }
    int TextWidth(std::string_view text) const override
    {
        return m_metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

private:
    QFontMetrics m_metrics;
};

// The platform's MulDiv: the product over the divisor, to the nearest integer.
int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

void PrintError(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

QFont PrinterFont(ISettingsStore& store, const QPrinter& printer)
{
    CFontSetting setting(kPrinterFontSection);
    setting.Load(store);
    QFont font = FontFromLogFont(setting.Font());
    int height = setting.Font().lfHeight;
    if (height < 0)
        height = -height;
    const int pixels = height != 0
                           ? MulDiv(height, printer.logicalDpiY(), 72)
                           : MulDiv(std::max(1, QGuiApplication::font().pointSize()), printer.logicalDpiY(), 72);
    font.setPixelSize(std::max(1, pixels));
    return font;
}

PrintJob::PrintJob(ISettingsStore& store, QPrinter& printer, QString documentPath)
    : m_store(store), m_printer(printer), m_strHeading(QString::fromStdString(PrintHeading(documentPath.toStdString())))
{
}

bool PrintJob::Layout(const VisibleList& list, const PrintContent& content)
{
    m_font = PrinterFont(m_store, m_printer);
    const PrinterMeasurer measurer(m_font, m_printer);
    const Settings settings(m_store);
    const MarginsInches margins{settings.ReadMarginInches(kLeft), settings.ReadMarginInches(kTop),
                                settings.ReadMarginInches(kRight), settings.ReadMarginInches(kBottom)};
    const PrintRect printable{0, 0, m_printer.width(), m_printer.height()};
    m_margins = ApplyMargins(printable, m_printer.logicalDpiX(), m_printer.logicalDpiY(), margins, measurer.Metrics());
    const PrintPageSettings pageSettings{settings.NumberOutline(), settings.PrintHeadings(),
                                         settings.PrintPageNumbers()};
    return m_layout.Build(list, measurer, m_margins.rectDraw, content, pageSettings);
}

void PrintJob::DrawPage(QPainter& painter, int page) const
{
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, &m_printer);
    const int lineHeight = std::max(1, metrics.height() + metrics.leading());
    const int left = m_margins.nLeftOffset;
    const int top = m_margins.nTopOffset;
    const int width = m_layout.TextWidth();
    // Rows are drawn by their top edge, as text is placed on the printer.
    const auto drawAt = [&](int x, int row, const QString& text) {
        painter.drawText(x, top + row * lineHeight + metrics.ascent(), text);
    };
    const auto centred = [&](int row, const QString& text) {
        drawAt(left + (width - metrics.horizontalAdvance(text)) / 2, row, text);
    };
    if (m_layout.HasHeading())
        centred(0, m_strHeading);
    if (m_layout.HasPageNumber())
        centred(m_layout.PageNumberRow(), QStringLiteral("- %1 -").arg(page));
    const int first = m_layout.FirstLineOfPage(page);
    const int count = m_layout.LineCountOfPage(page);
    for (int i = 0; i < count; ++i) {
        const CPrintLine& line = m_layout.Lines()[static_cast<std::size_t>(first + i)];
        drawAt(left + line.nOffset, m_layout.FirstLineRow() + i, QString::fromStdString(line.strText));
    }
}

void PrintJob::DrawAll(QPainter& painter) const
{
    const int pages = PageCount();
    for (int page = 1; page <= pages; ++page) {
        // Ended from outside meanwhile: the job is cancelled rather than printed in part, and
        // the end need not wait for the remaining pages.
        if (IsEndRequested()) {
            m_printer.abort();
            return;
        }
        if (page > 1)
            m_printer.newPage();
        DrawPage(painter, page);
    }
}

int PrintOutlineToPdf(ISettingsStore& store, const QString& pdfPath, const QString& documentPath)
{
    try {
        const auto bytes = ReadRegularFile(documentPath.toStdString());
        VisibleList list;
        if (!bytes || ReadOutline(*bytes, list).has_value()) {
            PrintError(QString::fromUtf8(texts::kFailedToOpenDocument));
            return 1;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        PrintJob job(store, printer, QFileInfo(documentPath).absoluteFilePath());
        const Settings settings(store);
        const PrintWhat what = settings.PrintMode1();
        const PrintContent content{what != PrintWhat::Texts, what != PrintWhat::Outline, false};
        if (!job.Layout(list, content)) {
            PrintError(QString::fromUtf8(texts::kOutOfMemory));
            return 2;
        }
        QPainter painter;
        if (!QFileInfo(pdfPath).dir().exists() || QFileInfo(pdfPath).isDir() || !painter.begin(&printer)) {
            PrintError(QString::fromUtf8(texts::kPrintPdfCannotWrite).arg(pdfPath));
            return 1;
        }
        job.DrawAll(painter);
        if (!painter.end()) {
            PrintError(QString::fromUtf8(texts::kPrintPdfCannotWrite).arg(pdfPath));
            return 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        PrintError(QString::fromUtf8(texts::kOutOfMemory));
        return 2;
    }
}

} // namespace orlith
