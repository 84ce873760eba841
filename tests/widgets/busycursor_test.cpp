// The busy cursor guard: shown while a guard lives, nested guards, and the
// cursor that was there before coming back.

#include "utils/qt/widgets/busycursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <optional>

namespace
{

// Shape of the application's current override cursor, or nullopt when none is set, so a test can
// tell no override apart from any shape.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
}

TEST(BusyCursor, ShowsTheWaitCursorWhileItLives)
{
    // With no override at the start, the final nullopt check shows the guards removed exactly what
    // they added.
    ASSERT_EQ(overrideShape(), std::nullopt);
    {
        BusyCursor busy;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        {
            BusyCursor inner;
            EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        }
        EXPECT_EQ(overrideShape(), Qt::WaitCursor) << "the outer guard still works";
    }
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST(BusyCursor, GivesBackACursorSetBeforeIt)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        BusyCursor busy;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    // Pops the cross cursor this test pushed, leaving the stack empty as the first test requires.
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
