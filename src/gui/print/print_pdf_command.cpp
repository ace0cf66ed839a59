#include "gui/print/print_pdf_command.h"

#include "core/program_texts.h"
#include "gui/print/print_job.h"

#include <QCommandLineParser>
#include <QPrinterInfo>

#include <langinfo.h>
#include <locale.h>

#include <cstdio>

namespace orlith {
namespace {

void WriteTo(std::FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

// The paper of the locale's LC_PAPER category, where the C library keeps one (glibc).
std::optional<QPageSize> LocalePaper()
{
#ifdef __GLIBC__
    // The category as the environment sets it, whatever the program's own locale is.
    locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (paper == static_cast<locale_t>(nullptr))
        return std::nullopt;
    // glibc returns these two numbers, in millimetres, in the place of the string.
    union {
        char* string;
        unsigned int word;
    } width{}, height{};
    width.string = nl_langinfo_l(_NL_PAPER_WIDTH, paper);
    height.string = nl_langinfo_l(_NL_PAPER_HEIGHT, paper);
    freelocale(paper);
    if (width.word > 0 && height.word > 0 && width.word < 10000 && height.word < 10000)
        return QPageSize(QSizeF(width.word, height.word), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
#endif
    return std::nullopt;
}

int PrintPdf(ISettingsStore& store, const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption printPdf(QStringLiteral("print-pdf"));
    const QCommandLineOption paper(QStringLiteral("paper"), QString(), QStringLiteral("SIZE"));
    const QCommandLineOption landscape(QStringLiteral("landscape"));
    parser.addOptions({printPdf, paper, landscape});
    if (!parser.parse(arguments) || parser.positionalArguments().size() != 2) {
        WriteTo(stderr, QString::fromUtf8(texts::kPrintPdfUsage));
        return 2;
    }
    const std::optional<QPageSize> size = parser.isSet(paper) ? PaperNamed(parser.value(paper)) : DefaultPaper();
    if (!size) {
        WriteTo(stderr, QString::fromUtf8(texts::kPrintPdfUnknownPaper).arg(parser.value(paper)));
        return 2;
    }
    const QStringList files = parser.positionalArguments();
    return PrintOutlineToPdf(
        store, files[0], files[1],
        QPageLayout(*size, parser.isSet(landscape) ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
}

} // namespace

std::optional<int> RunWindowlessCommand(ISettingsStore& store, const QStringList& arguments)
{
    const QString first = arguments.value(1);
    if (first == QStringLiteral("--help") || first == QStringLiteral("-h")) {
        WriteTo(stdout, QString::fromUtf8(texts::kProgramHelp));
        return 0;
    }
    if (first == QStringLiteral("--print-pdf"))
        return PrintPdf(store, arguments);
    return std::nullopt;
}

QPageSize DefaultPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return LocalePaper().value_or(QPageSize(QPageSize::A4));
}

std::optional<QPageSize> PaperNamed(const QString& name)
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto size = static_cast<QPageSize::PageSizeId>(id);
        if (size == QPageSize::Custom)
            continue;
        if (QPageSize::key(size).compare(name, Qt::CaseInsensitive) == 0 ||
            QPageSize::name(size).compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize(size);
    }
    return std::nullopt;
}

} // namespace orlith
