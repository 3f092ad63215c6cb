// Cutting the quiet end of a sound, fading what is kept of it, and the size statistics.
#pragma once

#include <cstdint>

#include "tools/tonepress/wave_compile_context.h"

// What cropping found and did, in samples of the source (a stereo frame is two samples).
struct CropResult {
  uint32_t quiet_samples = 0;   // q: quiet samples after the last audible one
  uint32_t cut_samples = 0;     // r: samples removed from the end
  uint32_t faded_samples = 0;   // N: samples faded before the new end
  uint32_t reduction = 0;       // bytes removed: cut_samples times the sample size
};

// Crops `length` bytes of 8- or 16-bit samples in place: threshold `level` percent of the
// maximum deviation, `fade_bytes` of the quiet tail kept and faded. Samples are counted from
// the start of the data; a trailing byte that is no whole sample is not examined.
CropResult CropQuietEnd(uint8_t* samples, uint32_t length, uint32_t bits, int level,
                        uint64_t fade_bytes);

// Reads "-volume" and "-crop", crops the source data in the file image and reports the size
// statistics. Returns 0 (cut or not), or 1 after reporting a failure.
int CropAndReport(WaveCompileContext* context);
