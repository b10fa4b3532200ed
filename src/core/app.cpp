#include "core/app.h"

namespace nb {

thread_local std::string App::language;

}  // namespace nb
