// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_pdf_command.h"

#include "core/program_texts.h"
#include "gui/common/program_text.h"
#include "gui/print/print_job.h"

#include <QPrinterInfo>

#include <langinfo.h>
#include <locale.h>

#include <cstdio>

namespace orlith {
namespace {

// Turns the paper options of the PDF command into a page layout and hands it to PrintOutlineToPdf,
// whose exit status it passes on. A named paper is looked up among Qt's standard sizes; without a
// name the default printer, the locale and finally A4 are tried in turn. A name that matches
// nothing ends the command with status 2 before any printing starts.
void WriteTo(std::FILE* stream, const QString& text)
{
    // The text goes in as an argument, not as the format, so a percent sign in a paper name prints
    // as it is.
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

// The paper of the locale's LC_PAPER category, where the C library keeps one (glibc).
std::optional<QPageSize> LocalePaper()
{
#ifdef __GLIBC__
    // The category as the environment sets it, whatever the program's own locale is.
    locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    // Fails when the environment names a locale that is not installed; DefaultPaper then falls
    // back to A4.
    if (paper == static_cast<locale_t>(nullptr))
        return std::nullopt;
    // glibc returns these two numbers, in millimetres, in the place of the string.
    union {
        char* string;
        unsigned int word;
    } width{}, height{};
    width.string = nl_langinfo_l(_NL_PAPER_WIDTH, paper);
    height.string = nl_langinfo_l(_NL_PAPER_HEIGHT, paper);
    // The unions already hold the numbers themselves, not pointers into the locale, so it can be
    // freed before they are read.
    freelocale(paper);
    // Zero or 10000 mm and more counts as no paper. A pair such as 210 by 297 passes, and the
    // fuzzy match turns it into the standard A4.
    if (width.word > 0 && height.word > 0 && width.word < 10000 && height.word < 10000)
        return QPageSize(QSizeF(width.word, height.word), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
#endif
    return std::nullopt;
}

} // namespace

int RunPrintPdf(ISettingsStore& store, const QString& pdfPath, const QString& documentPath, const QString& paperName,
                bool bLandscape)
{
    // Only a name can leave this empty, since DefaultPaper always returns a size.
    const std::optional<QPageSize> size = paperName.isEmpty() ? DefaultPaper() : PaperNamed(paperName);
    if (!size) {
        WriteTo(stderr, ProgramText(texts::kPrintPdfUnknownPaper).arg(paperName));
        return 2;
    }
    return PrintOutlineToPdf(
        store, pdfPath, documentPath,
        QPageLayout(*size, bLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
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
    // The first id whose key or name matches wins. Custom is skipped because it stands for no
    // fixed size.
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
