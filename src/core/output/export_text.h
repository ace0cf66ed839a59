// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/plain_text_lines.h"
#include "core/util/buffered_output.h"

#include <string>
#include <string_view>

namespace orlith {

/// Appends `text` as valid UTF-8: a lone surrogate's 3-byte form (or any malformed byte) becomes
/// U+FFFD, since files and mails leaving the program must be readable by other programs.
void AppendValidUtf8(std::string& out, std::string_view text);

/// Whether an entry's characters are checked (AppendValidUtf8) or known to be valid UTF-8 already
/// (decoded from a code page, or ASCII), so that they are copied as they are.
enum class Utf8Check { Checked, KnownValid };

/// Appends one entry of an exported text file: the entry ended by CR LF, where a CR LF inside it
/// stays CR LF, a lone LF becomes CR LF and a lone CR stays as it is (an entry's own final CR is
/// taken into its closing CR LF). Characters as UTF-8 (AppendValidUtf8), unless the caller says
/// they are valid; with Utf8Check::KnownValid an entry that is not gives malformed output.
void AppendExportEntry(std::string& out, std::string_view entry, Utf8Check check = Utf8Check::Checked);

/// The bytes of an exported text file: every entry in order, no byte-order mark, no header.
std::string ExportTextBytes(const PlainTextLines& lines);

/// Builds the same bytes as a walk's sink, without keeping the entries.
class ExportTextWriter : public IPlainTextSink {
public:
    void Append(std::string_view entry) override { AppendExportEntry(m_bytes, entry); }
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

/// Writes the same bytes as a walk's sink into a byte sink a block at a time, so that neither
/// the entries nor the bytes are kept.
class ExportTextStream : public IPlainTextSink {
public:
    explicit ExportTextStream(IByteSink& sink) : m_output(sink) {}
    void Append(std::string_view entry) override { Append(entry, Utf8Check::Checked); }
    void Append(std::string_view entry, Utf8Check check)
    {
        AppendExportEntry(m_output.Buffer(), entry, check);
        m_output.Pass();
    }
    /// Writes what is left; false when the sink failed.
    bool Finish() { return m_output.Finish(); }

private:
    BufferedOutput m_output;
};

} // namespace orlith
