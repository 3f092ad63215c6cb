// Sounds above the stream limit: the stream header and the copy in the streaming directory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/tonepress/wave_compile_context.h"

// The stream header, the whole resource of a streamed sound; the bytes not named are zero.
constexpr uint32_t kStreamHeaderSize = 276;
namespace stream_header {
constexpr size_t kMagic = 0;            // "SMAN"
constexpr size_t kKind = 4;             // "STREAM"
constexpr size_t kFileName = 11;        // the sound's file name, without directory, zero-ended
constexpr size_t kFileNameField = 261;  // the name's bytes and its terminator
constexpr size_t kWordOne = 272;        // 1, 16 bits
constexpr size_t kWordZero = 274;       // 0, 16 bits
}  // namespace stream_header

enum class StreamDecision { Compile, Stream, Failed };

// Decides from "-stream" and the input file size whether the sound is streamed; reports an
// unreadable limit and returns Failed.
StreamDecision ShouldStream(WaveCompileContext* context);

// Fills the 276-byte stream header naming `file_name` (base name and extension). Returns
// false when the name does not fit its field.
bool BuildStreamHeader(const char* file_name, uint8_t (&header)[kStreamHeaderSize]);

// Writes the stream header and checks the sound's file in the streaming directory. Without
// "-autocopy" a missing copy fails and a copy of another size only gets a warning; with it, a
// missing copy, or one that differs from the input in size or content, is copied anew, and an
// identical one is left alone without a message. Returns 0 when the sound is ready to be
// streamed, 1 after reporting a failure.
int StreamSound(WaveCompileContext* context);

// Copies the input file to `target`, creating missing directories: into a new temporary file
// beside it, which is then renamed over `target`. Returns 0 after reporting the copy (and
// closing the input), or 1 after reporting a failure; then `target` is as it was and no
// temporary file is left.
int CopyToStreamDirectory(WaveCompileContext* context, const char* target);
