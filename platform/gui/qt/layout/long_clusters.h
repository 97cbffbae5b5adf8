#pragma once

// Private to the Qt back end: characters drawn as one that the text shaper
// would take too long over.

#include <QString>
#include <QTextLayout>

// Characters a cluster may hold and still be shaped whole: more than any
// text needs (the longest emoji sequences take fewer than 20, and text that is
// safe to stream stacks at most 30 marks on a letter).
inline constexpr int LongClusterPiece = 64;

// Has the layout shape each character cluster longer than LongClusterPiece
// UTF-16 units (a letter under hundreds of marks) in pieces of at most that
// many. The shaper seeks each mark's letter back through every mark before
// it, so that a letter under 16,000 marks takes it a tenth of a second each
// time; in pieces, the marks of each piece stack from the letter afresh.
// The pieces are formats of the layout's own that change nothing drawn;
// its other formats (an input method's) stay.
// text: what the layout holds (a preedit's included).
void ShapeLongClustersInPieces(QTextLayout& layout, const QString& text);
