// SPDX-License-Identifier: GPL-3.0-or-later
// The core's texts through the catalogue port: English as written without one, the catalogue's
// translation and plural form with one, numbers as the catalogue writes them.

#include "core/util/text_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orlith {
namespace {

// A catalogue answered from a table, as a language with a form for one and one for others.
class TableCatalogue : public ITextCatalogue {
public:
    std::string Translate(std::string_view text) const override
    {
        const auto it = m_texts.find(std::string(text));
        return it == m_texts.end() ? std::string() : it->second;
    }
    std::string TranslateCount(std::string_view text, long long count) const override
    {
        const auto it = m_counts.find(std::string(text));
        if (it == m_counts.end())
            return {};
        return count == 1 ? it->second.first : it->second.second;
    }
    std::string FormatNumber(long long number) const override { return "#" + std::to_string(number); }

    std::map<std::string, std::string> m_texts{{"Save changes to %1?", "Änderungen an %1 speichern?"}};
    std::map<std::string, std::pair<std::string, std::string>> m_counts{{"%n files", {"%n Datei", "%n Dateien"}}};
};

class TextCatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { SetTextCatalogue(nullptr); }
    TableCatalogue m_catalogue;
};

constexpr CountText kFiles = {ORLITH_COUNT_TEXT("%n files"), "%n file"};
constexpr CountText kUnknown = {"%n items of %n", "%n item of %n"};

TEST_F(TextCatalogueTest, WithoutACatalogueTextsAreAsWritten)
{
    EXPECT_EQ(Tr("Save changes to %1?"), "Save changes to %1?");
    EXPECT_EQ(TrCount(kFiles, 1), "1 file");
    EXPECT_EQ(TrCount(kFiles, 0), "0 files");
    EXPECT_EQ(TrCount(kFiles, 12), "12 files");
    EXPECT_EQ(FormatNumber(1048576), "1048576");
}

TEST_F(TextCatalogueTest, ACatalogueTranslatesAndFallsBackToTheTextAsWritten)
{
    SetTextCatalogue(&m_catalogue);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Save changes to %1?", "Änderungen an %1 speichern?"},
        {"Not in the catalogue", "Not in the catalogue"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tr(c.text), c.expected);
    }
}

TEST_F(TextCatalogueTest, ACountTakesTheCataloguesFormAndNumbers)
{
    SetTextCatalogue(&m_catalogue);
    EXPECT_EQ(TrCount(kFiles, 1), "#1 Datei");
    EXPECT_EQ(TrCount(kFiles, 3), "#3 Dateien");
    // A count the catalogue lacks keeps its English forms, every "%n" filled.
    EXPECT_EQ(TrCount(kUnknown, 1), "#1 item of #1");
    EXPECT_EQ(FormatNumber(7), "#7");
}

} // namespace
} // namespace orlith
