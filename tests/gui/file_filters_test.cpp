// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/program_texts.h"

#include <qpa/qplatformdialoghelper.h>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace orlith {
namespace {

// The desktop portal hands each pattern of a filter to GTK, which matches them case by case: a
// name in capitals is listed only when a pattern of its own spells it so.
bool AnyPatternMatchesExactly(const char* filter, const QString& fileName)
{
    for (const QString& pattern : QPlatformFileDialogHelper::cleanFilterList(QString::fromUtf8(filter))) {
        const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(pattern));
        if (expression.match(fileName).hasMatch())
            return true;
    }
    return false;
}

TEST(FileFiltersTest, DocumentsAndOutlinesAreListedInEitherCaseByAFilterMatchedCaseByCase)
{
    const struct {
        const char* filter;
        const char* fileName;
        bool bListed;
    } cases[] = {
        {texts::kOrlithFilter, "notes.orl", true},     {texts::kOrlithFilter, "NOTES.ORL", true},
        {texts::kOrlithFilter, "notes.opml", false},   {texts::kOpmlFilter, "feeds.opml", true},
        {texts::kOpmlFilter, "FEEDS.OPML", true},      {texts::kOpmlFilter, "notes.orl", false},
        {texts::kMarkdownFilter, "notes.md", true},    {texts::kMarkdownFilter, "NOTES.MARKDOWN", true},
        {texts::kMarkdownFilter, "notes.txt", false},  {texts::kCherryTreeFilter, "plans.ctd", true},
        {texts::kCherryTreeFilter, "PLANS.CTB", true}, {texts::kCherryTreeFilter, "plans.ctz", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnyPatternMatchesExactly(c.filter, QString::fromUtf8(c.fileName)), c.bListed)
            << c.filter << " " << c.fileName;
}

} // namespace
} // namespace orlith
