#pragma once

#include <exception>

/// Thrown by decimal number parsing when there is no text to parse.
class EmptyData : public std::exception
{
public:
    /// Carries no text.
    EmptyData() = default;
    ~EmptyData() override;
};
