// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/safe_xml_parser.h"

#include "core/program_texts.h"

#include <expat.h>

#include <algorithm>
#include <memory>

namespace orlith {

namespace {

// Drives expat over a byte buffer and turns its callbacks into calls on the subclass's handlers.
// Parse registers the object itself as expat's user data, so each static callback casts that
// pointer back and reaches the depth count and the error. The first error recorded in m_error ends
// the run: Fail stores it with its position and stops expat, the element and text callbacks then
// do nothing, and Parse returns it. Fail reads its position through m_parser, which is set only
// while Parse runs, so it must be called from within a handler.
struct ParserFree {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

} // namespace

// expat calls plain functions; these hand each event to the parser object.
struct SafeXmlParser::Callbacks {
    static void XMLCALL Start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        auto& parser = *static_cast<SafeXmlParser*>(self);
        if (parser.Failed())
            return;
        // Counted before OnStart, so Depth() includes the starting element. With a limit of 3, the
        // third level passes and a fourth makes the count 4 and fails before the subclass sees it.
        if (++parser.m_nDepth > parser.m_nMaxNesting)
            return parser.Fail("elements are nested more than " + std::to_string(parser.m_nMaxNesting) + " deep");
        parser.OnStart(name, attributes);
    }
    static void XMLCALL End(void* self, const XML_Char* /*name*/)
    {
        auto& parser = *static_cast<SafeXmlParser*>(self);
        if (parser.Failed())
            return;
        parser.OnEnd();
        // Lowered only after OnEnd, so Depth() gives the same number there as in the OnStart of
        // the same element.
        --parser.m_nDepth;
    }
    static void XMLCALL Text(void* self, const XML_Char* text, int length)
    {
        auto& parser = *static_cast<SafeXmlParser*>(self);
        if (!parser.Failed())
            parser.OnText(std::string_view(text, static_cast<std::size_t>(length)));
    }
    static void XMLCALL Doctype(void* self, const XML_Char* /*name*/, const XML_Char* /*sysid*/,
                                const XML_Char* /*pubid*/, int /*hasInternalSubset*/)
    {
        static_cast<SafeXmlParser*>(self)->Fail("a document type declaration is not accepted");
    }
    static void XMLCALL Entity(void* self, const XML_Char* /*name*/, int /*isParameter*/, const XML_Char* /*value*/,
                               int /*length*/, const XML_Char* /*base*/, const XML_Char* /*sysid*/,
                               const XML_Char* /*pubid*/, const XML_Char* /*notation*/)
    {
        static_cast<SafeXmlParser*>(self)->Fail("entity declarations are not accepted");
    }
};

void SafeXmlParser::Fail(std::string detail)
{
    // The first failure wins; a later one would overwrite the detail and position of the real
    // cause.
    if (Failed())
        return;
    auto* parser = static_cast<XML_Parser>(m_parser);
    // expat counts columns from zero and lines from one, hence the + 1 on the column alone.
    m_error = ImportError{XML_GetCurrentLineNumber(parser), XML_GetCurrentColumnNumber(parser) + 1, std::move(detail)};
    // XML_FALSE makes the stop final, not a pause. expat may still deliver a callback or two
    // afterwards, which is why the callbacks test Failed().
    XML_StopParser(parser, XML_FALSE);
}

std::optional<ImportError> SafeXmlParser::Parse(std::string_view bytes)
{
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser)
        return ImportError{0, 0, texts::kOutOfMemory};
    m_parser = parser.get();
    m_nDepth = 0;
    // Clears what an earlier run left, so one object can parse again.
    m_error.reset();
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), Callbacks::Start, Callbacks::End);
    XML_SetCharacterDataHandler(parser.get(), Callbacks::Text);
    XML_SetStartDoctypeDeclHandler(parser.get(), Callbacks::Doctype);
    XML_SetEntityDeclHandler(parser.get(), Callbacks::Entity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    // Fed in pieces: XML_Parse takes an int length.
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t pos = 0;
    // The body runs once even for empty input, so expat gets its final call and reports that there
    // is no element. For 2.5 MiB the pieces are 1, 1 and 0.5 MiB, and only the third has `last`
    // set.
    do {
        const std::size_t size = std::min(kPiece, bytes.size() - pos);
        const bool last = pos + size == bytes.size();
        const XML_Status status = XML_Parse(parser.get(), bytes.data() + pos, static_cast<int>(size), last);
        // Tested before the status: after Fail expat returns an error too, and its generic
        // "aborted" message would replace the handler's detail.
        if (m_error)
            break;
        if (status != XML_STATUS_OK) {
            m_error = ImportError{XML_GetCurrentLineNumber(parser.get()), XML_GetCurrentColumnNumber(parser.get()) + 1,
                                  XML_ErrorString(XML_GetErrorCode(parser.get()))};
            break;
        }
        pos += size;
    } while (pos < bytes.size());
    m_parser = nullptr;
    return std::move(m_error);
}

std::string_view XmlAttribute(const char** attributes, std::string_view name)
{
    // Names and values alternate, so the step is two and the null is looked for only at a name.
    // The view returned points into expat's memory and is good only during the handler call; a
    // missing attribute and an empty value both come back empty.
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
        if (name == a[0])
            return a[1];
    }
    return {};
}

} // namespace orlith
