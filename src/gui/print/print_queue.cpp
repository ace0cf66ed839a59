// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/print_queue.h"

#include "core/program_texts.h"
#include "gui/common/program_text.h"

#include <QPrinter>

#include <cups/cups.h>

#include <iterator>

namespace orlith {
namespace {

// Asks CUPS whether a printer's queue takes jobs before one is sent, and reads afterwards why a
// job that was handed over failed. Both checks return nothing for a printer that is not a named
// native queue, such as one writing a PDF. The later check sends no request but reads the thread's
// last CUPS status, so it must run after the painter has ended and before any other CUPS call on
// that thread.
bool IsPrintQueue(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

QString LastCupsError()
{
    return QString::fromLocal8Bit(cupsLastErrorString());
}

} // namespace

std::optional<QString> PrintQueueRefusal(const QPrinter& printer)
{
    if (!IsPrintQueue(printer))
        return std::nullopt;
    // An instance, named after a slash, is the client's set of options for the same queue.
    const QString name = printer.printerName();
    // "office/duplex" gives "office"; without a slash indexOf returns -1, and left(-1) keeps the
    // whole name.
    const QByteArray queue = name.left(name.indexOf(QLatin1Char('/'))).toUtf8();
    char uri[HTTP_MAX_URI];
    // Assembled rather than concatenated, so characters of the queue name that a URI cannot hold
    // are percent-encoded.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const kAttributes[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"); // frees the request
    // Statuses from this one up are errors, an unknown queue among them; lower ones are successes.
    // The response may be null here, which ippDelete accepts.
    if (response == nullptr || cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
        ippDelete(response);
        return LastCupsError();
    }
    std::optional<QString> refusal;
    ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    // A response without the attribute counts as accepting, so only an explicit false refuses the
    // job.
    if (accepting != nullptr && ippGetBoolean(accepting, 0) == 0) {
        // The reason the queue's keeper gave, if any, on a line of its own.
        refusal = ProgramText(texts::kPrinterNotAcceptingJobs).arg(name);
        ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
        const char* reason = message != nullptr ? ippGetString(message, 0, nullptr) : nullptr;
        if (reason != nullptr && *reason != '\0')
            *refusal += QLatin1Char('\n') + QString::fromUtf8(reason);
    }
    // The reason points into the response, so this has to wait until its text has been copied into
    // the refusal.
    ippDelete(response);
    return refusal;
}

std::optional<QString> HandedJobFailure(const QPrinter& printer)
{
    if (!IsPrintQueue(printer) || cupsLastError() < IPP_STATUS_ERROR_BAD_REQUEST)
        return std::nullopt;
    return LastCupsError();
}

} // namespace orlith
