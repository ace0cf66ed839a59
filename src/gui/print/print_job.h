// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/print_layout.h"
#include "gui/print/print_line_drawer.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <optional>

class QPainter;
class QPrinter;

namespace orlith {

class ISettingsStore;
class VisibleList;

/// The printer font of the settings at its size on the printer's resolution.
QFont PrinterFont(ISettingsStore& store, const QPrinter& printer);

/// One print job over the printer: lays the outline out once, with the stored margins, headings,
/// page numbers and numbering, then draws any of its pages. Preview and printout both go through
/// it, so they break pages alike.
class PrintJob {
public:
    PrintJob(ISettingsStore& store, QPrinter& printer, const QString& documentPath);

    /// Returns false when memory ran out: the job then prints one page without lines.
    bool Layout(const VisibleList& list, const PrintContent& content);
    int PageCount() const { return m_layout.PageCount(); }
    /// Draws 1-based `page` with `painter`, which is active on the printer.
    void DrawPage(QPainter& painter, int page) const;
    /// Draws every page, with a new page between two; as many copies as the printer asks for
    /// and cannot make itself, collated or page by page as it says.
    void DrawAll(QPainter& painter) const;
    const CPrintLayout& Layout() const { return m_layout; }

private:
    ISettingsStore& m_store;
    QPrinter& m_printer;
    QString m_strHeading;
    QFont m_font;
    MarginResult m_margins;
    CPrintLayout m_layout;
    // Keeps the glyphs of the words drawn, for the pages drawn after.
    mutable std::optional<PrintLineDrawer> m_drawer;
};

/// orlith --print-pdf OUT.pdf FILE: the whole outline of FILE as Print with "Print All Items"
/// would make it, written to OUT.pdf on pages of the paper and orientation of `page`. Returns
/// the exit status; messages go to standard error.
int PrintOutlineToPdf(ISettingsStore& store, const QString& pdfPath, const QString& documentPath,
                      const QPageLayout& page);

} // namespace orlith
