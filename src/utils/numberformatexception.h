#pragma once

#include <exception>

/// Thrown by decimal number parsing for a character that is not part of a
/// number, or for a value outside the int range.
class NumberFormatException : public std::exception
{
public:
    /// Carries no text.
    NumberFormatException() = default;
    ~NumberFormatException() override;
};
