// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/cherry_tree_xml_reader.h"

#include "core/output/cherry_tree_text.h"
#include "core/output/safe_xml_parser.h"
#include "core/program_texts.h"
#include "core/util/fill_placeholder.h"

#include <charconv>
#include <cstring>

namespace orlith {

namespace {

/// Room for <cherrytree> and an object's own elements around the deepest node allowed.
constexpr std::size_t kMaxElementNesting = static_cast<std::size_t>(kMaxImportedNesting) + 8;

/// What an open element is to the reader.
enum class Element : std::uint8_t { Root, Node, RichText, Codebox, Ignored };

// An attribute without a leading number leaves the offset at 0, because std::from_chars doesn't
// touch its output when nothing parses. A negative number is returned as it is, and
// CherryTreeText::AddObject raises it to 0.
std::int64_t OffsetOf(const char** attributes)
{
    const std::string_view value = XmlAttribute(attributes, "char_offset");
    std::int64_t offset = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), offset);
    // A number too large for the type is past any text's end.
    return result.ec == std::errc::result_out_of_range ? INT64_MAX : offset;
}

// Keeps two stacks in step with the tags: m_elements holds a kind for every open element, m_nodes
// only the open nodes. A node gets its row at its start tag, so parents come before children in
// the outline, but its text only at its end tag, when all its pieces and objects are known.
class CherryTreeXmlParse final : public SafeXmlParser {
public:
    CherryTreeXmlParse() : SafeXmlParser(kMaxElementNesting) {}

    ImportedOutline outline;

private:
    // Each open node collects its own text, since child nodes may stand between the pieces of
    // their parent's.
    struct OpenNode {
        std::size_t row;
        CherryTreeText text;
    };

    void OnStart(const char* name, const char** attributes) override
    {
        const Element parent = m_elements.empty() ? Element::Ignored : m_elements.back();
        Element element = Element::Ignored;
        if (m_elements.empty()) {
            if (std::strcmp(name, "cherrytree") != 0)
                return Fail(std::string("not a CherryTree document: the root element is <") + name +
                            ">, not <cherrytree>");
            element = Element::Root;
        } else if (parent == Element::Root || parent == Element::Node) {
            // Only children of the root or of a node are looked at. Whatever lies inside a
            // rich_text, codebox or ignored element stays Ignored, so a <node> in there makes no
            // row.
            element = StartInNode(parent, name, attributes);
            if (Failed())
                return;
        }
        // Ignored elements are pushed too, because OnEnd pops one entry for each end tag.
        m_elements.push_back(element);
    }

    Element StartInNode(Element parent, const char* name, const char** attributes)
    {
        if (std::strcmp(name, "node") == 0) {
            // The number of open nodes is the new node's level, so level 65535 is still accepted
            // and 65536 refused. Without this check ImportedOutline::Add would clamp the level and
            // silently flatten the nodes.
            if (m_nodes.size() > static_cast<std::size_t>(kMaxImportedNesting)) {
                Fail("nodes are nested more than " + std::to_string(kMaxImportedNesting) + " deep");
                return Element::Ignored;
            }
            const std::size_t row = outline.Add(static_cast<int>(m_nodes.size()), XmlAttribute(attributes, "name"));
            m_nodes.push_back({row, {}});
            return Element::Node;
        }
        // Past this point the parent is a node, which guarantees that m_nodes has a last entry.
        if (parent != Element::Node)
            return Element::Ignored;
        CherryTreeText& text = m_nodes.back().text;
        if (std::strcmp(name, "rich_text") == 0)
            return Element::RichText;
        if (std::strcmp(name, "codebox") == 0) {
            // The content arrives later through OnText, so the offset is kept until OnEnd can add
            // the finished object. One offset and one string are enough, as a code box inside a
            // code box is Ignored.
            m_nCodeboxOffset = OffsetOf(attributes);
            m_strCodebox.clear();
            return Element::Codebox;
        }
        if (std::strcmp(name, "table") == 0) {
            text.AddObject(OffsetOf(attributes), texts::kImportedTable);
        } else if (std::strcmp(name, "encoded_png") == 0) {
            // A file name takes precedence over an anchor. An anchor is added with empty lines
            // rather than skipped, because it still counts as one character in the offsets of
            // later objects.
            const std::string_view fileName = XmlAttribute(attributes, "filename");
            if (!fileName.empty())
                text.AddObject(OffsetOf(attributes), FillPlaceholder(texts::kImportedFile, fileName));
            else
                text.AddObject(OffsetOf(attributes),
                               XmlAttribute(attributes, "anchor").empty() ? texts::kImportedImage : "");
        }
        return Element::Ignored;
    }

    void OnEnd() override
    {
        switch (m_elements.back()) {
        case Element::Node:
            // Take() must run before the pop, which destroys the collected text.
            outline.SetText(m_nodes.back().row, m_nodes.back().text.Take());
            m_nodes.pop_back();
            break;
        case Element::Codebox:
            m_nodes.back().text.AddObject(m_nCodeboxOffset, m_strCodebox);
            m_strCodebox.clear();
            break;
        default:
            break;
        }
        m_elements.pop_back();
    }

    void OnText(std::string_view text) override
    {
        // Text outside the root element has no entry to look at, and back() on an empty vector is
        // undefined.
        if (m_elements.empty())
            return;
        // Only text directly inside these two kinds is kept; white space between elements and the
        // content of tables and images is dropped.
        if (m_elements.back() == Element::RichText)
            m_nodes.back().text.AddCharacters(text);
        else if (m_elements.back() == Element::Codebox)
            m_strCodebox.append(text);
    }

    std::vector<Element> m_elements; // every open element, outermost first
    std::vector<OpenNode> m_nodes;   // the open nodes, outermost first
    std::string m_strCodebox;        // the text of the open code box
    std::int64_t m_nCodeboxOffset = 0;
};

} // namespace

Expected<ItemArray, ImportError> ReadCherryTreeXml(std::string_view bytes)
{
    using Result = Expected<ItemArray, ImportError>;
    CherryTreeXmlParse parse;
    if (auto error = parse.Parse(bytes))
        return Result::Failure(std::move(*error));
    return parse.outline.TakeRows();
}

} // namespace orlith
