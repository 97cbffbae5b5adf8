/*
 * Takes over the failure's text for Message and what.
 */
#include "platform/exception.h"

#include <utility>

Exception::Exception(std::string message)
    : message_(std::move(message))
{
}
