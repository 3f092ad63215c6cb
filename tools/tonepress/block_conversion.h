// The conversion of consecutive groups of source frames eight output frames at a time, in the
// vector unit (SSE2; AVX2 or AVX-512 where the processor has them, for the most common
// reduction), with the same arithmetic as one frame at a time: each truncation towards zero of
// the group mean, of the channel mix and of the bit reduction is kept.
#pragma once

#include <cstdint>

#include "tools/tonepress/conversion.h"
#include "tools/tonepress/vector_unit.h"

// True when this build has the block form (it is built for SSE2).
bool HasBlockConversion();

// The output frames, a multiple of eight, that ConvertBlocks makes of `frames` for a source
// and target of these layouts and groups of `group` source frames; 0 when this build or the
// layouts have no block form (it has one for 8- and 16-bit sources of one or two channels
// and groups of one or two frames).
uint64_t BlockFrames(const SampleFormat& source, const SampleFormat& target, uint32_t group,
                     uint64_t frames);

// The vector unit that ConvertBlocks uses for 16-bit stereo to 8-bit mono at half the rate
// is the widest that the processor has, or the one named; the other layouts take SSE2 alone.

// Makes the first BlockFrames(source, target, group, frames) output frames at `out` from the
// groups of `group` source frames that follow one another from `in` on. Returns their number.
uint64_t ConvertBlocks(const uint8_t* in, const SampleFormat& source, const SampleFormat& target,
                       uint32_t group, uint64_t frames, uint8_t* out,
                       VectorUnit unit = VectorUnit::Widest);
