#pragma once

#include <exception>

/// Thrown by hexadecimal digit parsing for a character that is no digit, and
/// for a digit value outside 0..15.
class OutOfRangeError : public std::exception
{
public:
    /// Carries no text.
    OutOfRangeError() = default;
    ~OutOfRangeError() override;
};
