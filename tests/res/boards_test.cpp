// The board pictures in the pack: each style's images exist with the table's size, and the
// square centres of the geometry table land on the drawn squares of the right colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>

#include "store/boardgeometry.h"

namespace {

struct BoardNames {
    int style;
    const char* main;
    const char* companion;
};

// Boards 1-6 and 8-24 live in ZarBoards02.rcc; their companions add "V" and "G", and the
// strips for a player with Black add "Black" to those.
const BoardNames packBoards[] = {
    {1, "BOD2BMARB", "BoD2BMarb"},  {2, "BoD2GMarb", "BoD2GMarb"},  {3, "BoD2TMarb", "BoD2TMarb"},
    {4, "BoD2Maple", "BoD2Maple"},  {5, "BoD2Mahog", "BoD2Mahog"},  {6, "BoD2Metal", "BoD2Metal"},
    {8, "BoD3BMarb", "BoD3BMarb"},  {9, "BoD3GMarb", "BoD3GMarb"},  {10, "BoD3GrMar", "BoD3GrMar"},
    {11, "BoD3NAMar", "BoD3NAMar"}, {12, "BoD3Maple", "BoD3Maple"}, {13, "BoD3Mahog", "BoD3Mahog"},
    {14, "BoD3BMeta", "BoD3BMeta"}, {15, "BoD3WMeta", "BoD3WMeta"}, {16, "BoD3IsleL", "BoD3IsleL"},
    {17, "BoD3Irish", "BoD3Irish"}, {18, "BoD3Stone", "BoD3Stone"}, {19, "BoD3NutsB", "BoD3NutsB"},
    {20, "BoD3Medie", "BoD3Medie"}, {21, "BoD3Hallo", "BoD3Hallo"}, {22, "BoD3Desse", "BoD3Desse"},
    {23, "BoD3China", "BoD3China"}, {24, "BoD3Afric", "BoD3Afric"},
};

class BoardPack : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(QResource::registerResource(QStringLiteral(CHESS_BIN_DIR "/ZarBoards02.rcc")));
    }
    static void TearDownTestSuite() {
        QResource::unregisterResource(QStringLiteral(CHESS_BIN_DIR "/ZarBoards02.rcc"));
    }
};

double luma(QRgb c) {
    return 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
}

// Mean brightness of a box around a point.
double patchMean(const QImage& img, int cx, int cy, int half) {
    double sum = 0;
    int n = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x, ++n) sum += luma(img.pixel(x, y));
    return sum / n;
}

TEST_F(BoardPack, EveryBoardHasItsImagesAtTheTableSize) {
    for (const BoardNames& b : packBoards) {
        SCOPED_TRACE(b.main);
        const auto& g = chess::boardGeometry[b.style];
        const QImage main(QString(":/boards/%1.png").arg(b.main));
        ASSERT_FALSE(main.isNull());
        EXPECT_EQ(main.size(), QSize(g[3], g[4]));
        // The companions are drawn at their table positions and must lie inside the picture.
        const QImage gImg(QString(":/boards/%1G.png").arg(b.companion));
        const QImage vImg(QString(":/boards/%1V.png").arg(b.companion));
        ASSERT_FALSE(gImg.isNull());
        ASSERT_FALSE(vImg.isNull());
        EXPECT_TRUE(QRect(0, 0, g[3], g[4]).contains(QRect(QPoint(g[25], g[26]), gImg.size())));
        EXPECT_TRUE(QRect(0, 0, g[3], g[4]).contains(QRect(QPoint(g[27], g[28]), vImg.size())));
        EXPECT_GE(gImg.width(), 200);
        EXPECT_GE(vImg.height(), 200);
        // The strips for a player with Black cover the same places with other labels.
        for (const char* strip : {"G", "V"}) {
            const QImage white(QString(":/boards/%1%2.png").arg(b.companion, strip));
            const QImage black(QString(":/boards/%1%2Black.png").arg(b.companion, strip));
            EXPECT_EQ(black.size(), white.size()) << strip;
            EXPECT_NE(black.convertToFormat(QImage::Format_RGB32),
                      white.convertToFormat(QImage::Format_RGB32))
                << strip;
        }
    }
}

// Every square centre of the table sits well inside a drawn square of the expected colour:
// a box around it is wholly light on light squares (a8 is light) and dark on dark ones, and
// the hit test maps the centre back to its own square.
TEST_F(BoardPack, PerspectiveCentresLandOnTheirDrawnSquares) {
    for (const BoardNames& b : packBoards) {
        if (!chess::isPerspectiveStyle(b.style)) continue;
        SCOPED_TRACE(b.main);
        const auto& g = chess::boardGeometry[b.style];
        const QImage img =
            QImage(QString(":/boards/%1.png").arg(b.main)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(img.isNull());
        double lightSum = 0, darkSum = 0;
        for (int row = 3; row <= 10; ++row)
            for (int col = 3; col <= 10; ++col) {
                const chess::BoardPoint c = chess::perspectiveSquareCentre(g, row, col);
                ((row + col) % 2 == 0 ? lightSum : darkSum) += patchMean(img, c.x, c.y - g[24], 3);
            }
        const double threshold = (lightSum + darkSum) / 64;
        ASSERT_GT(lightSum / 32 - darkSum / 32, 60) << "light and dark squares must differ clearly";
        for (int row = 3; row <= 10; ++row) {
            // Far rows are under 30 pixels high, near ones about 45: the box grows with them.
            const int half = 8 + (row - 3);
            for (int col = 3; col <= 10; ++col) {
                const chess::BoardPoint c = chess::perspectiveSquareCentre(g, row, col);
                EXPECT_EQ(chess::perspectiveHitTest(g, c.x, c.y), (chess::BoardSquare{row, col}));
                const bool light = (row + col) % 2 == 0;
                int wrong = 0, n = 0;
                for (int y = c.y - g[24] - half; y <= c.y - g[24] + half; ++y)
                    for (int x = c.x - half * 3 / 2; x <= c.x + half * 3 / 2; ++x, ++n)
                        if ((luma(img.pixel(x, y)) > threshold) != light) ++wrong;
                EXPECT_LT(wrong, n / 20) << "row " << row << " column " << col;
            }
        }
    }
}

}  // namespace
