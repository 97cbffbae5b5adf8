#include "long_clusters.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <QTextFormat>

namespace {

// Marks the formats that only cut a cluster into pieces.
constexpr int PieceProperty = QTextFormat::UserProperty + 0x4E4C;

QList<QTextLayout::FormatRange> othersOf(const QTextLayout& layout)
{
    QList<QTextLayout::FormatRange> others;
    for (const auto& range : layout.formats()) {
        if (!range.format.hasProperty(PieceProperty))
            others.append(range);
    }
    return others;
}

// Pieces of a cluster [from, to), never parting a surrogate pair; each
// piece's format differs from the one before, so that they stay apart.
void addPieces(QList<QTextLayout::FormatRange>& pieces, const QString& text, int from, int to)
{
    for (int start = from; start < to;) {
        int end = qMin(start + LongClusterPiece, to);
        if (end < to && text.at(end).isLowSurrogate())
            --end;
        QTextCharFormat format;
        format.setProperty(PieceProperty, static_cast<int>(pieces.size() % 2));
        pieces.append({start, end - start, format});
        start = end;
    }
}

QList<QTextLayout::FormatRange> piecesOfLongClusters(const QString& text)
{
    QList<QTextLayout::FormatRange> pieces;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int from = 0;
    for (qsizetype to = clusters.toNextBoundary(); to != -1; to = clusters.toNextBoundary()) {
        if (to - from > LongClusterPiece)
            addPieces(pieces, text, from, static_cast<int>(to));
        from = static_cast<int>(to);
    }
    return pieces;
}

} // namespace

void ShapeLongClustersInPieces(QTextLayout& layout, const QString& text)
{
    // Nothing to cut in text too short to hold a long cluster, which is
    // every name but the longest: no need to look for clusters there.
    const QList<QTextLayout::FormatRange> pieces
        = text.size() > LongClusterPiece ? piecesOfLongClusters(text) : QList<QTextLayout::FormatRange>();
    QList<QTextLayout::FormatRange> formats = othersOf(layout);
    if (pieces.isEmpty() && formats.size() == layout.formats().size())
        return;
    formats.append(pieces);
    layout.setFormats(formats);
}
