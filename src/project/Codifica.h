#pragma once

// Character sets of project files: Windows-1252 as older files are written,
// and UTF-8 with a byte-order mark for text that Windows-1252 cannot hold.

#include <optional>
#include <string>
#include <string_view>

namespace depuris {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// become the control characters of the same number, so nothing is lost.
std::string daWindows1252(std::string_view byte);
// UTF-8 to Windows-1252, or nothing when a character has no place in it.
std::optional<std::string> aWindows1252(std::string_view utf8);
bool utf8Valido(std::string_view testo);
// The text with every byte that starts no valid UTF-8 character, and every
// NUL, replaced by U+FFFD, so that it can be written and read back.
std::string utf8Riparato(std::string_view testo);

}  // namespace depuris
