// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QUrl;

namespace orlith {

/// Hands an address to the desktop: the browser, or for a file address the program registered
/// for the file. A port, so that tests can record what would have been opened.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// Whether the desktop took the address; callers of web addresses do not report a refusal.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

/// Opens through QDesktopServices, which starts the desktop's opener with the address as one
/// argument, never through a shell.
class DesktopUrlOpener final : public IUrlOpener {
public:
    bool OpenUrl(const QUrl& url) override;
};

/// The URL to open for a web address as found in a text: "www.x" as "http://www.x"; a file
/// address with spaces names the file with the spaces.
QUrl UrlForWebAddress(const std::string& address);

} // namespace orlith
