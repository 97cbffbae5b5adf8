/*
 * Turns an error code into the exception's message and keeps the code beside it.
 */
#include "platform/in_out_error.h"

EInOutError::EInOutError(int errorCode)
    : Exception(MessageFor(errorCode))
    , ErrorCode(errorCode)
{
}

std::string EInOutError::MessageFor(int errorCode)
{
    switch (errorCode) {
    case FileNotFound: return "File not found";
    case PathNotFound: return "Invalid filename";
    case TooManyOpenFiles: return "Too many open files";
    case AccessDenied: return "File access denied";
    case ReadBeyondEndOfFile: return "Read beyond end of file";
    case DiskFull: return "Disk full";
    case InvalidNumericInput: return "Invalid numeric input";
    // Also reached by named codes without a row: SharingViolation gives "I/O error 32".
    default: return "I/O error " + std::to_string(errorCode);
    }
}
