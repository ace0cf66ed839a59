// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/imported_outline.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orlith {

/// Streams an XML file of another program through expat, as the readers of other outliners' files
/// need it: any document type declaration is refused (so no entity can expand, and nothing outside
/// the bytes is read), elements nested deeper than the limit are refused, and each failure is an
/// ImportError with its line and column. The reader is the subclass, answering the three handlers.
class SafeXmlParser {
public:
    explicit SafeXmlParser(std::size_t maxElementNesting) : m_nMaxNesting(maxElementNesting) {}
    virtual ~SafeXmlParser() = default;
    SafeXmlParser(const SafeXmlParser&) = delete;
    SafeXmlParser& operator=(const SafeXmlParser&) = delete;

    /// Parses the whole of `bytes`; the error when it is refused, by expat or by a handler.
    std::optional<ImportError> Parse(std::string_view bytes);

protected:
    /// An element starts: its name and attributes as expat gives them (name, value, ..., null).
    virtual void OnStart(const char* name, const char** attributes) = 0;
    virtual void OnEnd() = 0;
    /// Character data, in pieces of any size (one text may come in several calls).
    virtual void OnText(std::string_view text) = 0;

    /// Stops the parse with `detail`, at the place reached.
    void Fail(std::string detail);
    bool Failed() const { return m_error.has_value(); }
    /// How many elements are open, the one starting counted.
    std::size_t Depth() const { return m_nDepth; }

private:
    struct Callbacks;

    void* m_parser = nullptr; // the XML_Parser while Parse runs
    std::size_t m_nMaxNesting;
    std::size_t m_nDepth = 0;
    std::optional<ImportError> m_error;
};

/// The value of attribute `name`, or empty.
std::string_view XmlAttribute(const char** attributes, std::string_view name);

} // namespace orlith
