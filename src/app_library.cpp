// The application library's own translation unit; the entry point lives in main.cpp.
