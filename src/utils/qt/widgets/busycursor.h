#pragma once

/// Shows the application's busy cursor for as long as it lives: put one on the stack of any
/// command or preview that takes longer than a moment. Guards nest; the cursor comes back
/// when the outermost one goes.
class BusyCursor
{
public:
    /// Sets the busy cursor over every window of the application.
    BusyCursor();
    /// Restores the cursor that was shown before.
    ~BusyCursor();

    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
