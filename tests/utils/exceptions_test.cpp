#include "utils/describedexception.h"
#include "utils/emptydata.h"
#include "utils/numberformatexception.h"
#include "utils/outofrangeerror.h"
#include "utils/outofrangeexception.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{

TEST(ExceptionsTest, DescribedExceptionKeepsTitleAndMessage)
{
    const DescribedException e("Import", "Could not open file\n'a.gpl'.");
    EXPECT_EQ(e.getTitle(), "Import");
    EXPECT_EQ(e.getMessage(), "Could not open file\n'a.gpl'.");
    EXPECT_STREQ(e.what(), "Could not open file\n'a.gpl'.");

    const DescribedException copy(e);
    EXPECT_EQ(copy.getTitle(), "Import");
    EXPECT_EQ(copy.getMessage(), e.getMessage());
}

TEST(ExceptionsTest, DescribedExceptionIsCaughtAsStdException)
{
    try {
        throw DescribedException("t", "m");
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "m");
    }
}

template <typename E> void expectPlainException(const char* name)
{
    SCOPED_TRACE(name);
    static_assert(std::is_base_of_v<std::exception, E>);
    static_assert(std::has_virtual_destructor_v<E>);
    // No text of their own: the standard library's text for an exception
    // without message.
    EXPECT_STREQ(E().what(), std::exception().what());
}

TEST(ExceptionsTest, ClassesWithoutText)
{
    expectPlainException<EmptyData>("EmptyData");
    expectPlainException<NumberFormatException>("NumberFormatException");
    expectPlainException<OutOfRangeError>("OutOfRangeError");
    expectPlainException<OutOfRangeException>("OutOfRangeException");
}

} // namespace
