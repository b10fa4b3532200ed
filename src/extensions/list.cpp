// ListExtensions is header-only (templates).
#include "extensions/list.h"
