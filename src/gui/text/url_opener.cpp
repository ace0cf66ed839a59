// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/url_opener.h"

#include "core/text/web_addresses.h"

#include <QDesktopServices>
#include <QUrl>

namespace orlith {

bool DesktopUrlOpener::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QUrl UrlForWebAddress(const std::string& address)
{
    // Tolerant parsing encodes the spaces and other characters a hand-written address holds,
    // so "file:///home/me/My Notes.txt" stays the file of that name.
    return QUrl(QString::fromStdString(WebAddressToOpen(address)), QUrl::TolerantMode);
}

} // namespace orlith
