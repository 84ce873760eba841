#pragma once

#include <string>

/// Decimal int of at most maxLength characters (stops at NUL): optional sign,
/// then digits; a lone sign is 0. Throws EmptyData for null or empty text and
/// NumberFormatException for another character or a value outside int.
int parseInt(const char* text, int maxLength);

/// Integer in C notation (decimal, 0x hexadecimal, leading 0 octal) within the
/// int range; throws std::runtime_error "inconvertible", "overflow" or "underflow".
long stringToInt(const std::string& text);

/// Reads a decimal number as every decimal text of the program is read (settings texts and
/// option values alike): blanks around it, an optional sign, then "inf" or "infinity" in any
/// case, or digits with an optional '.' and an optional base-10 exponent after 'e' or 'E'
/// (digits before or after the point, not neither). Any number of digits and any exponent are
/// taken, correctly rounded, out-of-range values going to ±infinity or ±0. False, value
/// untouched, for any other text (NaN, ',' as separator, hexadecimal).
bool parseDecimal(const std::string& text, double* value);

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
