#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace orlith {

/// The text of each page of a PDF file, as pdftotext lays it out.
inline QStringList PdfPages(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

/// Checks printed pages of items whose texts are "Text 0", "Text 1", ...: each page has the
/// heading on top, its number "- n -" at the bottom and the next texts in order between them, and
/// the pages hold `items` texts in all.
inline void ExpectHeadedNumberedTexts(const QStringList& pages, const QString& heading, int items)
{
    int next = 0;
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page);
        QStringList rows = pages[page].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& row : rows)
            row = row.trimmed();
        rows.removeAll(QString());
        ASSERT_GE(rows.size(), 3);
        EXPECT_EQ(rows.first(), heading);
        // pdftotext may close up the blanks of "- %d -".
        EXPECT_EQ(QString(rows.last()).remove(QLatin1Char(' ')), QStringLiteral("-%1-").arg(page + 1));
        for (int i = 1; i + 1 < rows.size(); ++i)
            EXPECT_EQ(rows[i], QStringLiteral("Text %1").arg(next++));
    }
    EXPECT_EQ(next, items);
}

} // namespace orlith
