// How long a WAVE file plays, read from its header, so that lumbra /preview can wait for the
// end of a sound that the platform plays asynchronously.
#pragma once

#include <string>

// The playing time of the WAVE file strPath in milliseconds (its data chunk's size over the
// format's bytes per second, rounded up); -1 when the file cannot be read, is no RIFF WAVE
// file, or lacks a fmt chunk (with a non-zero byte rate) before its data chunk.
long WaveDurationMs(const std::string& strPath);

// Pumps this thread's messages for nMilliseconds, then stops the platform's sound.
void WaitForSoundEnd(long nMilliseconds);
