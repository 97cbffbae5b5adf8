#pragma once

// Private to the Qt back end: where the pane's text goes, how it is drawn,
// and which character lies under a point.
//
// Why the pane does not keep the toolkit's own document layout: appending
// one name that fills the pane to its limit, where script or direction
// changes at every character or marks stack on one letter, takes the stock
// QTextEdit and QPlainTextEdit alike several times the 100 ms a click has
// to answer in, and this layout a small part of it (bench/qt/stock_pane_bench;
// the figures are in docs/benchmarks.md). Over words of 120 and over Latin
// with Han this layout is the slower one, within the bound.

#include <QAbstractTextDocumentLayout>

class QTextBlock;

// The pane's paragraphs one under the other, each wrapped at the pane's
// width where the toolkit's own document layout wraps it, but in time that
// grows with the paragraph's length only (see LayOutParagraph): a name of
// one word that changes script or direction at every character takes
// milliseconds, not most of a second. The pane holds plain paragraphs, so
// frames, tables, pages and floating objects are not laid out here.
class PaneLayout : public QAbstractTextDocumentLayout {
public:
    explicit PaneLayout(QTextDocument* document);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock& block) const;
    void stack();
    QTextBlock blockAt(qreal y) const;
    void drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block) const;

    QSizeF size_;
};
