// Character classes and case of Windows-1252 bytes, independent of the process locale.
#pragma once

namespace cp1252 {

// Every function takes the byte as char; bytes 0x80-0xFF are classified by the
// code page's own table, never by the C library.
bool IsUpper(char c);
bool IsLower(char c);
bool IsAlpha(char c);
bool IsDigit(char c);
bool IsAlphaNumeric(char c);
bool IsSpace(char c);
bool IsPunctuation(char c);  // printable, neither alphanumeric nor space
bool IsControl(char c);

// Case partners inside the code page; bytes without one come back unchanged
// (for example 0xDF sharp s, 0xB5 micro sign, 0x83 florin).
char ToUpper(char c);
char ToLower(char c);

} // namespace cp1252
