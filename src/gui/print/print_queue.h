// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace orlith {

/// Why the print queue chosen for `printer` will not take a job now (it refuses jobs, as
/// `cupsreject` makes it, or the print system does not know it), or nothing when it takes jobs or
/// the printer writes a file.
std::optional<QString> PrintQueueRefusal(const QPrinter& printer);

/// Why the print system refused the last job that `printer` handed it, or nothing when it took
/// the job. Qt hands a job over when the painter on the printer ends, and reports success
/// whatever the print system answered; the answer is still the last one of this thread.
std::optional<QString> HandedJobFailure(const QPrinter& printer);

} // namespace orlith
