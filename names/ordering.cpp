/*
 * Bubble-sorts names in place; equal neighbours stay put, so the passes come to an end.
 */
#include "names/ordering.h"

#include <utility>

int SortAtoZ(arrstr& names, int count)
{
    int passes = 0;
    bool inOrder = false;
    while (!inOrder) {
        inOrder = true;
        ++passes;
        // Stops before count, because names[i + 1] is read.
        for (int i = 1; i < count; ++i) {
            // std::string compares as unsigned bytes, the shorter prefix first.
            if (names[i].compare(names[i + 1]) > 0) {
                std::swap(names[i], names[i + 1]);
                inOrder = false;
            }
        }
    }
    return passes;
}
