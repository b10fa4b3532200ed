#include "ui/guard.h"

#include <iostream>
#include <string>

#include "ui/layers/toast_layer.h"

namespace nb {

void reportUiError(const char* where, std::exception_ptr error) noexcept {
    std::string message = "Unknown error";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    try {
        std::cerr << (where ? where : "handler") << ": " << message << std::endl;
        Toast::error(message);
    } catch (...) {
        // Reporting itself failed: nothing more can be done here.
    }
}

}  // namespace nb
