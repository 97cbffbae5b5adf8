#pragma once

// Private to the Qt back end: where the pane's text goes, how it is drawn,
// and which character lies under a point.
//
// Why the pane does not keep the toolkit's own document layout: a click on
// Display over one name that fills the pane to its limit, in
// bench/clicks_bench (Release, offscreen, medians of three runs of 3 to 5
// repetitions each, wall clock, on a shared and busy 2-core machine),
// stock QTextEdit against this layout:
//   Hebrew and Latin letters by turns       1,135 ms   53 ms
//   Arabic letters and digits by turns      1,227 ms   58 ms
//   Latin and Greek letters by turns          968 ms   51 ms
//   a letter each way in isolates             357 ms   53 ms
//   one letter under 16,381 marks             315 ms   24 ms
//   Hebrew and Latin in words of 120           60 ms  123 ms
//   Latin and Han by turns                     38 ms  102 ms
//   e and a combining acute by turns           15 ms    7 ms
//   emoji joined into families                  6 ms   11 ms
//   emoji                                       2 ms    5 ms
//   one Latin letter repeated                  49 ms    6 ms
// The toolkit's layout misses a click bound of 100 ms by three to twelve
// times wherever script or direction changes at every character, and over
// marks stacked on one letter. Over words of 120 and over Latin with Han
// this layout is the slower one, near the bound on that machine (56 to
// 91 ms of processor time).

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
