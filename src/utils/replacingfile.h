#pragma once
// The one way files are saved: the new contents go to a temporary file beside
// the target, and only a file that was completely written, synced to the disk
// and closed without error is renamed over the target. A failed save leaves
// the old file as it was and no temporary file behind.

#include <QByteArray>
#include <QIODevice>
#include <QString>

/// A write-only, unbuffered device that replaces its target on commit.
/// Symbolic links are followed, so a link keeps pointing at the saved file
/// (links in a loop are refused, as the system refuses to open them); an
/// existing target keeps its permissions.
class ReplacingFile : public QIODevice
{
public:
    /// Remembers the target; creates nothing yet.
    explicit ReplacingFile(const QString& fileName);
    /// Remembers the target named by its bytes as the system takes them (no conversion).
    explicit ReplacingFile(const QByteArray& encodedFileName);
    /// Discards the temporary file unless it was committed.
    ~ReplacingFile() override;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Creates the empty temporary file in the target's folder. Only write modes (with Text
    /// allowed) are accepted; false when the target is not a writable regular file or the
    /// temporary file cannot be made.
    bool open(OpenMode mode) override;
    /// Opens, writes the length bytes and commits: the whole save in one call; false on any failure.
    bool replaceWith(const char* bytes, qint64 length);
    /// Writes length bytes at offset (the file grows as needed); false once any write failed.
    bool writeAt(qint64 offset, const void* bytes, qint64 length);
    /// Writes length bytes at the end of what was written so far.
    bool append(const void* bytes, qint64 length) { return writeAt(size(), bytes, length); }
    /// Bytes the file holds: the end of the furthest write.
    qint64 size() const override { return m_size; }
    /// The open temporary file's descriptor, for libraries that write on their own
    /// (their errors are theirs to report); -1 when not open.
    int handle() const { return m_descriptor; }
    /// Marks the save failed, so that commit refuses it.
    void markFailed() { m_failed = true; }
    /// Syncs and closes the temporary file and renames it over the target; false, with the
    /// temporary file removed and the target untouched, when a write, the sync, the close or
    /// the rename failed.
    bool commit();
    /// Removes the temporary file; the target stays as it was.
    void cancelWriting();
    /// Same as cancelWriting: only commit replaces the target.
    void close() override;
    /// The system's reason for the last failed step ("No space left on device"), also in
    /// errorString; "" when no step has failed or the failure was not the system's.
    QString failureReason() const { return m_failureReason; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    /// Records the system's text for error as the reason and the error string.
    void recordFailure(int error);

    QByteArray m_target; ///< the file to replace, as given
    QByteArray m_replaced; ///< the target with symbolic links followed, set by open
    QByteArray m_temporary; ///< the file being written; empty when none
    int m_descriptor = -1; ///< open temporary file; -1 when none
    qint64 m_size = 0; ///< bytes, see size()
    bool m_failed = false; ///< a step failed; commit refuses
    QString m_failureReason; ///< see failureReason()
};
