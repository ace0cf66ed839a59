// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the toolbar icons at 16 and 32 pixels, each on a light and a dark ground, into one image,
// so that a person can judge them side by side. Usage: toolbar_contact_sheet OUT.png ICON.svg...
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// Each icon gets one cell of a grid seven cells wide, filled row by row in command-line order. A
// cell's upper 60 pixels are split into the two grounds, and the lower 12 carry the file's base
// name. Each size is rendered from the SVG itself, not scaled from another bitmap. The exit code
// is 2 for missing arguments, 1 when the image cannot be saved and 0 otherwise.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    constexpr int kCellWidth = 130;
    constexpr int kCellHeight = 72;
    constexpr int kColumns = 7;
    const int nIcons = argc - 2;
    // The row count is rounded up: 8 icons give (8 + 6) / 7 = 2 rows, so a sheet 144 pixels high.
    QImage sheet(kColumns * kCellWidth, ((nIcons + kColumns - 1) / kColumns) * kCellHeight, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font;
    font.setPixelSize(10);
    painter.setFont(font);
    for (int i = 0; i < nIcons; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i + 2]);
        QSvgRenderer renderer(path);
        const int x = (i % kColumns) * kCellWidth;
        const int y = (i / kColumns) * kCellHeight;
        painter.fillRect(x, y, kCellWidth / 2, kCellHeight - 12, QColor("#f0f0f0"));
        painter.fillRect(x + kCellWidth / 2, y, kCellWidth / 2, kCellHeight - 12, QColor("#2d2d30"));
        for (int nGround = 0; nGround < 2; ++nGround) {
            const int left = x + nGround * kCellWidth / 2 + 4;
            int top = y + 4;
            // The small icon starts 4 pixels down the cell and the large one 24, ending at 56,
            // inside the 60-pixel ground.
            for (int nSize : {16, 32}) {
                QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter iconPainter(&image);
                renderer.render(&iconPainter);
                iconPainter.end();
                painter.drawImage(left, top, image);
                top += nSize + 4;
            }
        }
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + kCellHeight - 12, kCellWidth, 12), Qt::AlignCenter, QFileInfo(path).baseName());
    }
    // Drawing must be finished before the sheet is saved.
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
