// Sounds above the stream limit: the stream header and the copy in the streaming directory.
#pragma once

#include <cstdint>

#include "tools/tonepress/wave_compile_context.h"

constexpr uint32_t kStreamHeaderSize = 276;

enum class StreamDecision { Compile, Stream, Failed };

// Decides from "-stream" and the input file size whether the sound is streamed; reports an
// unreadable limit and returns Failed.
StreamDecision ShouldStream(WaveCompileContext* context);

// Fills the 276-byte stream header naming `file_name` (base name and extension). Returns
// false when the name does not fit its field.
bool BuildStreamHeader(const char* file_name, uint8_t (&header)[kStreamHeaderSize]);

// Writes the stream header and checks, or with "-autocopy" provides, the sound's file in the
// streaming directory. Returns 0 when the sound is ready to be streamed, 1 after reporting a
// failure.
int StreamSound(WaveCompileContext* context);

// Copies the input file to `target`, creating missing directories. Returns 0 after reporting
// the copy, or 1 after reporting a failure; a partly written target is removed.
int CopyToStreamDirectory(WaveCompileContext* context, const char* target);
