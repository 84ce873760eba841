#pragma once

#include <exception>
#include <string>

/// An error with a title and a message for the user; palette import and
/// export throw it and their callers show or collect the message.
class DescribedException : public std::exception
{
public:
    /// Keeps both texts.
    DescribedException(const std::string& title, const std::string& message);
    ~DescribedException() override;
    DescribedException(const DescribedException&) = default;
    DescribedException& operator=(const DescribedException&) = default;

    /// The title.
    std::string getTitle() const;
    /// The message.
    std::string getMessage() const;
    /// The message, for catchers of std::exception.
    const char* what() const noexcept override;

private:
    std::string m_title; ///< short title
    std::string m_message; ///< text shown or collected by the catcher
};

/// text, a line break, the file name in single quotes and a full stop: how every message names its file.
std::string inFileMessage(const std::string& text, const std::string& fileName);
