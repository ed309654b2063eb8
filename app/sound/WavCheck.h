#pragma once
// Whether bytes can be a WAV file: a RIFF header of form "WAVE" whose "fmt "
// and "data" chunks lie wholly inside the bytes. Nothing beyond the bytes is
// read; no sound device is needed.
#include <cstddef>

bool IsPlayableWav(const void* bytes, size_t size);
