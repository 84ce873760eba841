#pragma once

#include <string>

/// Decimal int of at most maxLength characters (stops at NUL): optional sign,
/// then digits; a lone sign is 0. Throws EmptyData for null or empty text and
/// NumberFormatException for another character or a value outside int.
int parseInt(const char* text, int maxLength);

/// Integer in C notation (decimal, 0x hexadecimal, leading 0 octal) within the
/// int range; throws std::runtime_error "inconvertible", "overflow" or "underflow".
long stringToInt(const std::string& text);

/// Decimal number with '.' or ',' as separator and an optional exponent after
/// 'e' or 'E'; throws std::runtime_error "inconvertible" (or "overflow").
double stringToDouble(const std::string& text);

/// The non-negative value intDigits.fracDigits × 10^exponent (decimal digits only, not both empty),
/// correctly rounded; infinity beyond the double range and 0 below it.
double decimalDigitsToDouble(const std::string& intDigits, const std::string& fracDigits, long long exponent);

/// Value of a digit: '0'-'9' give 0-9, letters give 10-35; throws OutOfRangeError.
int hexDigitValue(char c);

/// The byte of two hexadecimal digits (reduced to 8 bits).
unsigned char hexPairToByte(char high, char low);

/// The byte of a two-digit text, or the value of a single digit before a NUL.
unsigned char hexToByte(const char* text);

/// Lower-case hexadecimal digit of 0..15; throws OutOfRangeError otherwise.
char hexDigitChar(int value);
