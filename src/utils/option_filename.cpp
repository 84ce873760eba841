/*
 * A string option whose type reads filename and which reports naming a file.
 */
#include "utils/option_filename.h"

Option_FileName::Option_FileName(const std::string& value)
    : Option_String(value)
{
}

std::string Option_FileName::getTypeName() const
{
    return "filename";
}

bool Option_FileName::isFileName() const
{
    return true;
}
