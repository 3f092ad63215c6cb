// Cutting the quiet end of a sound, fading what is kept of it, and the size statistics.
#pragma once

#include <cstdint>

#include "tools/tonepress/vector_unit.h"
#include "tools/tonepress/wave_compile_context.h"

// What cropping found and did, in samples of the source (a stereo frame is two samples).
struct CropResult {
  uint32_t quiet_samples = 0;   // q: quiet samples after the last audible one
  uint32_t cut_samples = 0;     // r: samples removed from the end
  uint32_t faded_samples = 0;   // N: samples faded before the new end
  uint32_t fade_start = 0;      // the first faded sample: where the backward scan stopped
  uint32_t reduction = 0;       // bytes removed: cut_samples times the sample size
};

// The largest deviation of a quiet sample of `bits` (8 or 16) at audibility level `level`.
int32_t QuietThreshold(uint32_t bits, int level);

// The number of quiet samples (deviation within +-threshold) at the end of the `count`
// samples of `bits` (8 or 16) at `samples`: `count` when all of them are quiet. Runs of samples
// are judged in the vector unit `unit` (AVX-512 where the processor has it, else SSE2).
uint32_t QuietTail(const uint8_t* samples, uint32_t count, uint32_t bits, int32_t threshold,
                   VectorUnit unit = VectorUnit::Widest);

// The cut and the fade for `count` samples of `sample_bytes` whose backward scan stopped at
// sample `stop`, keeping `fade_bytes` of the quiet run after it.
CropResult PlanCrop(uint32_t count, uint32_t stop, uint32_t sample_bytes, uint64_t fade_bytes);

// Fades, in place, those of the `count` samples of `bits` at `samples` that lie in the fade
// zone of `crop`; `first` is the index of the first of them among all samples of the sound.
void FadeSamples(uint8_t* samples, uint64_t first, uint32_t count, uint32_t bits,
                 const CropResult& crop);

// Crops `length` bytes of 8- or 16-bit samples in place: threshold `level` percent of the
// maximum deviation, `fade_bytes` of the quiet tail kept and faded. Samples are counted from
// the start of the data; a trailing byte that is no whole sample is not examined.
CropResult CropQuietEnd(uint8_t* samples, uint32_t length, uint32_t bits, int level,
                        uint64_t fade_bytes);

// Reads "-volume" and "-crop", finds the quiet end of the source data reading the input
// backwards in windows, shortens the data length by the cut, notes the fade zone for the
// conversion and reports the size statistics. Returns 0 (cut or not), or 1 after reporting a
// failure.
int CropAndReport(WaveCompileContext* context);
