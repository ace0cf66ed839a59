// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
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

/// One word of a PDF page as `pdftotext -bbox` places it, in points from the page's top-left corner.
struct PdfWord {
    int nPage = 0; ///< 0-based
    QString strText;
    double fLeft = 0;
    double fTop = 0;
    double fRight = 0;
    double fBottom = 0;
};

/// Every word of a PDF file, page by page, in reading order.
inline QList<PdfWord> PdfWords(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QString::fromLatin1(
        R"re(<page |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        words.append({page, match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                      match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return words;
}

/// The size of each page of a PDF file in points, as `pdfinfo` gives it.
inline QList<QSizeF> PdfPageSizes(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"),
                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    EXPECT_TRUE(process.waitForFinished(60000));
    static const QRegularExpression size(QString::fromLatin1(R"re(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)re"));
    QList<QSizeF> sizes;
    for (auto it = size.globalMatch(QString::fromUtf8(process.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        sizes.append(QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()));
    }
    return sizes;
}

} // namespace orlith
