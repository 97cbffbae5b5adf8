#pragma once

#include "platform/exception.h"

#include <string>

// A failed step of file input. The code picks the message; codes 2 to 5 and
// 32 follow the Windows system error numbers, 100 and up the run-time
// library's own, so a code means the same on every system we build for.
class EInOutError : public Exception {
public:
    static constexpr int FileNotFound = 2;
    static constexpr int PathNotFound = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int SharingViolation = 32;
    static constexpr int ReadBeyondEndOfFile = 100;
    static constexpr int DiskFull = 101;
    static constexpr int FileNotOpen = 103;
    static constexpr int InvalidNumericInput = 106;

    // Failures with no row of their own are numbered from here on, so that
    // they can never be mistaken for one of the codes above.
    static constexpr int SystemErrorBase = 1000;

    explicit EInOutError(int errorCode);

    static std::string MessageFor(int errorCode);

    const int ErrorCode;
};
