#pragma once

// RIFF files read chunk by chunk, in place of the multimedia file functions
// the wave player was written against: a file (or bytes held in memory) is
// walked by descending into a chunk found by its four-character code and
// ascending out of it again, with plain reads and seeks in between.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QIODevice;

namespace bv::audio {

// The four characters of a chunk code as the file stores them ("fmt " with its blank).
constexpr quint32 fourCc(const char (&code)[5]) {
    return quint32(quint8(code[0])) | quint32(quint8(code[1])) << 8 | quint32(quint8(code[2])) << 16 |
           quint32(quint8(code[3])) << 24;
}

// Codes of a failed open, as the player shows them ("rc = ...").
enum class RiffOpenError { None = 0, FileNotFound = 257, CannotOpen = 259, PathNotFound = 267, AccessDenied = 268 };

struct RiffChunk {
    quint32 id = 0;
    quint32 size = 0;          // declared size of the contents
    quint32 formType = 0;      // RIFF and LIST chunks only
    qint64 dataOffset = 0;     // file offset of the contents (a RIFF form's type is their first 4 bytes)
    qint64 end() const { return dataOffset + qint64(size); }
};

class RiffFile {
public:
    // Opened for reading; nullptr with the reason in `error`.
    static std::unique_ptr<RiffFile> open(const QString& path, RiffOpenError* error = nullptr);
    // The same over bytes in memory.
    static std::unique_ptr<RiffFile> fromBytes(const QByteArray& bytes);
    ~RiffFile();
    RiffFile(const RiffFile&) = delete;
    RiffFile& operator=(const RiffFile&) = delete;

    // From the current position, the first top-level RIFF chunk whose form
    // type is `formType`; other chunks are stepped over. On success the
    // position is just after the form type.
    bool descendRiff(quint32 formType, RiffChunk* found);
    // From the current position, the first chunk `id` inside `parent`; on
    // success the position is at its contents.
    bool descendChunk(quint32 id, const RiffChunk& parent, RiffChunk* found);
    // To just after the chunk, including the pad byte of an odd size.
    bool ascend(const RiffChunk& chunk);

    // Bytes read (0 at the end of the file), -1 on a read error or a closed file.
    qint64 read(char* data, qint64 maximum);
    // Absolute position, at most the end; false when it cannot be reached or
    // the file is closed.
    bool seek(qint64 offset);
    // The current position; -1 when the file is closed.
    qint64 position() const;
    qint64 size() const;
    bool isOpen() const;
    void close();

private:
    explicit RiffFile(std::unique_ptr<QIODevice> device);
    // The header of the chunk at the current position; false at the end.
    bool readHeader(RiffChunk* chunk);

    std::unique_ptr<QIODevice> device_;
};

}  // namespace bv::audio
