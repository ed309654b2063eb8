#pragma once
// The program's one sound output: plays one in-memory WAV file at a time on
// its own thread, once or looping, until stopped or replaced by the next
// Play. Used from the GUI thread only.
#include <cstddef>
#include <memory>

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Stops what plays and starts the bytes of a WAV file; false when nothing
  // could be started (no device, or bytes the player cannot decode).
  virtual bool Play(const void* bytes, size_t size, bool loop) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
};

// The output over SDL2_mixer. The device opens at the first Play; when none
// opens, the output stays silent for its life (one debug line says why) and
// Play answers false. Destroying it closes the device.
std::unique_ptr<SoundOutput> CreateSdlSoundOutput();

// The running program's output, made at the first call.
SoundOutput& GetProgramSoundOutput();
