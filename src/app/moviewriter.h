#pragma once
// What the AVI and WMV writers share: the outcome codes of their calls, their
// three states and the rule that every failure leaves a text, releases
// everything and makes every later call fail at once.

#include <cstddef>
#include <cstdint>
#include <string>

/// Outcome of a movie writer call.
using HRESULT = std::int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

/// A writer of equally sized uncompressed RGB frames into one movie file.
class MovieWriter
{
public:
    /// pending: no frame yet; writing: the stream is set up; released: failed or finished (final).
    enum class State { Pending, Writing, Released };

    virtual ~MovieWriter();
    MovieWriter(const MovieWriter&) = delete;
    MovieWriter& operator=(const MovieWriter&) = delete;

    /// Appends one frame of width x height pixels, bits holding width * height * bitsPerPixel / 8
    /// bytes, bottom row first. The first frame sets up the stream and fixes size and depth; a
    /// later frame of another size or depth fails. E_FAIL releases the writer.
    HRESULT appendFrame(int width, int height, void* bits, int bitsPerPixel);
    /// Finishes the movie (indices, headers, trailer) and puts it in place of the target. Without
    /// a frame nothing is written and the answer is S_OK; after a failure, or when finishing
    /// fails, E_FAIL and no file. The writer is released either way.
    HRESULT close();
    /// "Method Succeeded", or the text of the step that failed.
    const std::string& getError() const { return m_error; }
    /// The system's reason for that failure ("No space left on device"), UTF-8; "" when it gave none.
    const std::string& getFailureReason() const { return m_failureReason; }
    /// The writer's state.
    State getState() const { return m_state; }

protected:
    /// The rate in frames a second, as given (the writers refuse one below 1 when set up).
    explicit MovieWriter(int frameRate);

    /// Sets the stream up for frames of this shape; null, or the text of the step that failed.
    virtual const char* setUp(int width, int height, int bitsPerPixel) = 0;
    /// Writes one frame of frameBytes bytes; null, or the text of the failure.
    virtual const char* write(const void* bits, std::size_t frameBytes) = 0;
    /// Finishes the file and commits it; null, or the text of the failure.
    virtual const char* finish() = 0;
    /// Frees everything and drops an uncommitted file; safe to call more than once.
    virtual void release() = 0;
    /// The text of a frame that cannot be written (also one of another shape than the first).
    virtual const char* writeFailureText() const = 0;
    /// The system's reason for the step that has just failed; "" when it gave none.
    virtual std::string systemReason() const = 0;
    /// Marks the writer failed (constructors): keeps text and the system's reason, releases,
    /// goes to released.
    void fail(const char* text);

    int m_frameRate; ///< frames a second

private:
    /// fail() and E_FAIL.
    HRESULT failed(const char* text);

    std::string m_error = "Method Succeeded"; ///< see getError()
    std::string m_failureReason; ///< see getFailureReason()
    State m_state = State::Pending;
    int m_width = 0; ///< pixels, fixed by the first frame
    int m_height = 0; ///< pixels, fixed by the first frame
    int m_bitsPerPixel = 0; ///< fixed by the first frame
};
