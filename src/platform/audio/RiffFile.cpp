/*
 * Walks the chunks of a RIFF file, or of bytes in memory, through one QIODevice. The read position
 * is the shared state: each descend call searches forward from it and, on success, leaves it at
 * the chunk's contents. Callers therefore descend into the form first, then into its chunks, and
 * use ascend() or seek() to move on or back. A failed search leaves the position wherever it
 * stopped.
 */
#include "platform/audio/RiffFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace bv::audio {

namespace {

constexpr quint32 kRiff = fourCc("RIFF");
constexpr qint64 kHeaderSize = 8;

// Chunks start at even distances, so an odd size is followed by one pad byte: 5 bytes of contents
// take up 6.
qint64 padded(const RiffChunk& chunk) {
    return chunk.end() + (chunk.size & 1u);
}

}  // namespace

RiffFile::RiffFile(std::unique_ptr<QIODevice> device) : device_(std::move(device)) {}

RiffFile::~RiffFile() = default;

std::unique_ptr<RiffFile> RiffFile::open(const QString& path, RiffOpenError* error) {
    auto fail = [error](RiffOpenError why) {
        if (error) *error = why;
        return std::unique_ptr<RiffFile>();
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        // Tells a missing file from a missing folder.
        const bool folderThere = QFileInfo(info.absolutePath()).isDir();
        return fail(folderThere ? RiffOpenError::FileNotFound : RiffOpenError::PathNotFound);
    }
    if (!info.isFile()) return fail(RiffOpenError::CannotOpen);
    if (!info.isReadable()) return fail(RiffOpenError::AccessDenied);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return fail(RiffOpenError::CannotOpen);
    if (error) *error = RiffOpenError::None;
    return std::unique_ptr<RiffFile>(new RiffFile(std::move(file)));
}

std::unique_ptr<RiffFile> RiffFile::fromBytes(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return std::unique_ptr<RiffFile>(new RiffFile(std::move(buffer)));
}

bool RiffFile::readHeader(RiffChunk* chunk) {
    uchar header[kHeaderSize];
    if (read(reinterpret_cast<char*>(header), kHeaderSize) != kHeaderSize) return false;
    chunk->id = qFromLittleEndian<quint32>(header);
    chunk->size = qFromLittleEndian<quint32>(header + 4);
    chunk->formType = 0;
    chunk->dataOffset = position();
    return true;
}

bool RiffFile::descendRiff(quint32 formType, RiffChunk* found) {
    RiffChunk chunk;
    while (readHeader(&chunk)) {
        // A smaller chunk has no room for the form type and is skipped like any other.
        if (chunk.id == kRiff && chunk.size >= 4) {
            uchar type[4];
            if (read(reinterpret_cast<char*>(type), 4) != 4) return false;
            chunk.formType = qFromLittleEndian<quint32>(type);
            if (chunk.formType == formType) {
                *found = chunk;
                // The position is now just past the form type, where the first inner chunk begins.
                return true;
            }
        }
        // Counted from the chunk's start, so the type bytes already read make no difference.
        if (!seek(padded(chunk))) return false;
    }
    return false;
}

bool RiffFile::descendChunk(quint32 id, const RiffChunk& parent, RiffChunk* found) {
    RiffChunk chunk;
    for (;;) {
        const qint64 at = position();
        // A header must fit whole inside the parent, so the search does not run on into what
        // follows it.
        if (at < 0 || at + kHeaderSize > parent.end() || !readHeader(&chunk)) return false;
        if (chunk.id == id) {
            *found = chunk;
            return true;
        }
        if (padded(chunk) + kHeaderSize > parent.end() || !seek(padded(chunk))) return false;
    }
}

bool RiffFile::ascend(const RiffChunk& chunk) {
    return seek(padded(chunk));
}

qint64 RiffFile::read(char* data, qint64 maximum) {
    if (!isOpen() || maximum < 0) return -1;
    return device_->read(data, maximum);
}

bool RiffFile::seek(qint64 offset) {
    // Past the end there is nothing to read: refused alike for files and bytes.
    if (!isOpen() || offset < 0 || offset > device_->size()) return false;
    return device_->seek(offset);
}

qint64 RiffFile::position() const {
    return isOpen() ? device_->pos() : -1;
}

qint64 RiffFile::size() const {
    return isOpen() ? device_->size() : -1;
}

bool RiffFile::isOpen() const {
    return device_ && device_->isOpen();
}

void RiffFile::close() {
    if (device_) device_->close();
}

}  // namespace bv::audio
