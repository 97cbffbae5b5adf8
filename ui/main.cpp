/*
 * Passes on argv[0], or "namelist" when argv[0] is null.
 */
#include "ui/app.h"

int main(int, char* argv[])
{
    return RunNamelist(argv[0] ? argv[0] : "namelist");
}
