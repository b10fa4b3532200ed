#pragma once
#include <stdexcept>
#include <string>

namespace nb {

// A failure with a message meant for the user (or the console).
class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace nb
