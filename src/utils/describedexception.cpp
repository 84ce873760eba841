/*
 * Keeps a title and a message for the user, hands the message to both getMessage and what, and
 * builds messages that name a file.
 */
#include "utils/describedexception.h"

DescribedException::DescribedException(const std::string& title, const std::string& message)
    : m_title(title)
    , m_message(message)
{
}

DescribedException::~DescribedException() = default;

std::string DescribedException::getTitle() const
{
    return m_title;
}

std::string DescribedException::getMessage() const
{
    return m_message;
}

const char* DescribedException::what() const noexcept
{
    // The pointer stays valid only as long as this exception object lives.
    return m_message.c_str();
}

std::string inFileMessage(const std::string& text, const std::string& fileName)
{
    return text + "\n'" + fileName + "'.";
}
