// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/mail_message.h"

#include "core/outline/outline_list_box_item.h"
#include "core/outline/visible_list.h"
#include "core/output/export_text.h"
#include "core/text/percent_encoding.h"

namespace orlith {

namespace {

/// A hand-off passes the texts as command-line arguments, which end at a NUL byte: one inside a
/// title or text would silently cut off the rest, so it goes as U+FFFD.
void ReplaceNul(std::string& text)
{
    // The replacement is three bytes long, so the search resumes just behind it.
    for (std::size_t pos = text.find('\0'); pos != std::string::npos; pos = text.find('\0', pos + 3))
        text.replace(pos, 1, "\xEF\xBF\xBD");
}

/// The bytes of `text` as a mail carries it, every line break a CR LF.
std::size_t SentSize(std::string_view text)
{
    std::size_t size = text.size();
    for (std::size_t n = 0; n < text.size(); ++n) {
        const bool pair = text[n] == '\r' && n + 1 < text.size() && text[n + 1] == '\n';
        if (pair)
            ++n;
        else if (text[n] == '\r' || text[n] == '\n')
            ++size;
    }
    return size;
}

} // namespace

std::string MailSubject(const VisibleList& list)
{
    std::string subject;
    for (int row = 0; row < list.GetCount(); ++row) {
        const COutlineListBoxItem* item = list.ItemAt(row);
        if (list.IsSelected(row) && item != nullptr && !item->Title().empty()) {
            AppendValidUtf8(subject, item->Title());
            break;
        }
    }
    if (list.GetSelCount() > 1)
        subject += ", etc.";
    ReplaceNul(subject);
    return subject;
}

std::optional<std::string> MailBody(const PlainTextLines& lines)
{
    if (lines.empty())
        return std::nullopt;
    std::string body;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            body += "\r\n";
        AppendValidUtf8(body, lines[i]);
    }
    ReplaceNul(body);
    return body;
}

bool MailFitsHandOff(std::string_view subject, std::string_view body)
{
    const std::size_t subjectBytes = SentSize(subject);
    return subjectBytes <= kMaxMailBytes && SentSize(body) <= kMaxMailBytes - subjectBytes;
}

std::vector<std::string> XdgEmailArguments(std::string_view subject, std::string_view body)
{
    return {MailtoUrl(subject, body)};
}

std::string MailtoUrl(std::string_view subject, std::string_view body)
{
    std::string url = "mailto:?subject=";
    AppendPercentEncoded(url, subject, {}, UrlLineBreaks::AsCrLf);
    url += "&body=";
    AppendPercentEncoded(url, body, {}, UrlLineBreaks::AsCrLf);
    return url;
}

} // namespace orlith
