// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>
#include <QStringList>

#include <optional>

namespace orlith {

class ISettingsStore;

/// orlith --print-pdf [--paper SIZE] [--landscape] OUT.pdf FILE, its options read: the outline of
/// `documentPath` written to `pdfPath` on the paper named `paperName` (empty: DefaultPaper()).
/// Returns the exit status; an unknown paper is a usage error (2).
int RunPrintPdf(ISettingsStore& store, const QString& pdfPath, const QString& documentPath, const QString& paperName,
                bool bLandscape);

/// The paper --print-pdf lays out on without --paper: the default printer's, else the one of the
/// locale's paper category (LC_PAPER), else A4.
QPageSize DefaultPaper();

/// The standard paper called `name`, by its short key ("Letter", "A4", "ISOB5") or its name
/// ("B5"), in any case; nothing for a name no standard paper has.
std::optional<QPageSize> PaperNamed(const QString& name);

} // namespace orlith
