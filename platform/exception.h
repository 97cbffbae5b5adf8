#pragma once

#include <exception>
#include <string>

// Base of every failure the program reports to the user. The message is a
// byte string, shown as it stands (plus a closing full stop, see TApplication).
class Exception : public std::exception {
public:
    explicit Exception(std::string message);

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};
