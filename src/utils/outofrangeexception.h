#pragma once

#include <exception>

/// Thrown by the text tokenizer when a token past the last one is requested.
class OutOfRangeException : public std::exception
{
public:
    /// Carries no text.
    OutOfRangeException() = default;
    ~OutOfRangeException() override;
};
