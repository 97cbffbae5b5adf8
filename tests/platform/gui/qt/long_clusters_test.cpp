// Character clusters too long for the text shaper, cut into pieces that
// it shapes one by one; every other cluster left whole.

#include "layout/long_clusters.h"

#include "gui_session.h"

#include <QApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

QString letterUnderMarks(int marks, char32_t mark = 0x0301)
{
    QString text = "e";
    for (int i = 0; i < marks; ++i)
        text += QString::fromUcs4(&mark, 1);
    return text;
}

// The layout's formats that cut clusters: all but the one underlined.
QList<QTextLayout::FormatRange> piecesIn(const QTextLayout& layout)
{
    QList<QTextLayout::FormatRange> pieces;
    for (const auto& range : layout.formats()) {
        if (!range.format.fontUnderline())
            pieces.append(range);
    }
    return pieces;
}

} // namespace

class LongClusters : public ::testing::Test {
protected:
    void SetUp() override { GuiSession::application(); }

    // Pieces must follow one another over [from, to), none longer than
    // allowed, none starting inside a surrogate pair, each unlike the last.
    static void expectPiecesOver(const QList<QTextLayout::FormatRange>& pieces, const QString& text, int from, int to)
    {
        ASSERT_FALSE(pieces.isEmpty());
        int at = from;
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            const auto& piece = pieces[i];
            EXPECT_EQ(piece.start, at) << "piece " << i;
            EXPECT_GT(piece.length, 0) << "piece " << i;
            EXPECT_LE(piece.length, LongClusterPiece) << "piece " << i;
            EXPECT_FALSE(text.at(piece.start).isLowSurrogate()) << "piece " << i << " parts a surrogate pair";
            if (i > 0) {
                EXPECT_NE(piece.format, pieces[i - 1].format) << "piece " << i << " would merge with the one before";
            }
            at = piece.start + piece.length;
        }
        EXPECT_EQ(at, to);
    }
};

TEST_F(LongClusters, ALetterUnderHundredsOfMarksIsShapedInPieces)
{
    const QString text = "ab " + letterUnderMarks(500) + " cd";
    QTextLayout layout(text, QApplication::font());
    ShapeLongClustersInPieces(layout, text);
    expectPiecesOver(layout.formats(), text, 3, 3 + 501);
}

TEST_F(LongClusters, MarksBeyondTheFirst65536AreNotPartedFromTheirHalves)
{
    // U+1D167, a combining mark of musical notation: two UTF-16 units.
    const QString text = letterUnderMarks(300, 0x1D167);
    QTextLayout layout(text, QApplication::font());
    ShapeLongClustersInPieces(layout, text);
    expectPiecesOver(layout.formats(), text, 0, static_cast<int>(text.size()));
}

TEST_F(LongClusters, ClustersThatTextNeedsStayWhole)
{
    const QString family = QString::fromUtf8("\U0001F468\U0001F3FB\u200D\U0001F469\U0001F3FB\u200D\U0001F467\U0001F3FB"
                                             "\u200D\U0001F466\U0001F3FB");
    const QString text = letterUnderMarks(30) + " " + family + " " + letterUnderMarks(LongClusterPiece - 1) + " plain";
    QTextLayout layout(text, QApplication::font());
    ShapeLongClustersInPieces(layout, text);
    EXPECT_TRUE(layout.formats().isEmpty());
}

TEST_F(LongClusters, AnInputMethodsFormatsStayAndPiecesAreNotPiledUp)
{
    QString text = letterUnderMarks(200);
    QTextLayout layout(text, QApplication::font());
    QTextCharFormat composing;
    composing.setFontUnderline(true);
    layout.setFormats({{0, 3, composing}});

    ShapeLongClustersInPieces(layout, text);
    ShapeLongClustersInPieces(layout, text);
    const auto formats = layout.formats();
    ASSERT_EQ(formats.size() - piecesIn(layout).size(), 1);
    EXPECT_EQ(formats.front().start, 0);
    EXPECT_EQ(formats.front().format, composing);
    expectPiecesOver(piecesIn(layout), text, 0, 201);

    // The marks gone, so are the pieces; the input method's format stays.
    text = "e";
    ShapeLongClustersInPieces(layout, text);
    ASSERT_EQ(layout.formats().size(), 1);
    EXPECT_EQ(layout.formats().front().format, composing);
}
