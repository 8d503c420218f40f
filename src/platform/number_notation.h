#pragma once
// The C library's number notation for a stretch of code.
#include <clocale>

namespace platform {

// While it lives, the C library writes and reads numbers on this thread
// (printf, strtod) in the C notation, "54.6", whatever the process's locale:
// Qt takes the desktop's locale at start, and a library that writes a file
// format with printf would otherwise write "54,6" on a desktop whose
// decimal sign is a comma.
//
//   {
//       const platform::CNumberNotation notation;
//       workbook_close(book);  // numbers, widths and margins as "54.6"
//   }
class CNumberNotation {
public:
    CNumberNotation();
    ~CNumberNotation();
    CNumberNotation(const CNumberNotation&) = delete;
    CNumberNotation& operator=(const CNumberNotation&) = delete;

private:
    locale_t c_;
    locale_t previous_ = nullptr;
};

} // namespace platform
