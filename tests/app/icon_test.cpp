// The program's own icon: built into the program and drawn by Qt's SVG icon engine at the
// sizes desktops ask for.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace {

TEST(Icon, DrawsAtDesktopSizes) {
    const QIcon icon(QStringLiteral(":/haremori5.svg"));
    ASSERT_FALSE(icon.isNull()) << "no SVG icon engine (libqt6svg6) or no resource";
    for (const int size : {16, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size);
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
        // Most of the square is drawn, its corners are clear.
        EXPECT_GT(opaque, size * size / 2) << size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
    }
}

}  // namespace
