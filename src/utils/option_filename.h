#pragma once

#include "utils/option_string.h"

/// A text option that names a file.
class Option_FileName : public Option_String
{
public:
    /// Not set, empty.
    Option_FileName() = default;
    /// The given file name, set and default.
    explicit Option_FileName(const std::string& value);

    /// "filename".
    std::string getTypeName() const override;
    /// True.
    bool isFileName() const override;
};
