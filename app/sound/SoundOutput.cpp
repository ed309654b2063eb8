/*
 * Plays WAV bytes through SDL2_mixer on one channel. Play opens the device when first needed,
 * stops the previous sound, decodes the new one into m_chunk and starts it; the chunk stays owned
 * here until the next Play, Stop or destruction. m_state decides whether the mixer may be called
 * at all.
 */
#include "app/sound/SoundOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "app/status/DebugLog.h"

namespace {

// The one channel every sound plays on: a new sound replaces the last.
constexpr int kChannel = 0;

class SdlSoundOutput : public SoundOutput {
 public:
  ~SdlSoundOutput() override { Close(); }

  bool Play(const void* bytes, size_t size, bool loop) override {
    if (!Open()) return false;
    Stop();
    // Tested after Stop, so unusable bytes still silence the sound before them. SDL takes the size
    // as an int, hence the upper bound.
    if (!bytes || size == 0 || size > size_t(INT32_MAX)) return false;
    SDL_RWops* source = SDL_RWFromConstMem(bytes, int(size));
    if (!source) return false;
    // The 1 makes the mixer close source itself, on failure too.
    m_chunk = Mix_LoadWAV_RW(source, 1);
    if (!m_chunk) {
      LogDebug("Sound not played: %s", Mix_GetError());
      return false;
    }
    if (Mix_PlayChannel(kChannel, m_chunk, loop ? -1 : 0) < 0) {
      LogDebug("Sound not played: %s", Mix_GetError());
      FreeChunk();
      return false;
    }
    return true;
  }

  void Stop() override {
    if (m_state != State::Open) return;
    // Halted before freeing, so the mixer no longer reads the chunk.
    Mix_HaltChannel(kChannel);
    FreeChunk();
  }

  bool IsPlaying() override { return m_state == State::Open && Mix_Playing(kChannel) != 0; }

 private:
  enum class State { Unopened, Open, Silent };

  bool Open() {
    // Silent is final: a failed opening is not tried again by later calls.
    if (m_state == State::Unopened) m_state = OpenDevice() ? State::Open : State::Silent;
    return m_state == State::Open;
  }

  static bool OpenDevice() {
    // SDL would otherwise take SIGINT and SIGTERM, which close the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogDebug("No sound output, alerts play silently: %s", SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
      LogDebug("No sound output, alerts play silently: %s", Mix_GetError());
      // Undoes the subsystem start here, because Close does nothing in the Silent state.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(1);
    return true;
  }

  void Close() {
    if (m_state != State::Open) return;
    Stop();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_state = State::Unopened;
  }

  void FreeChunk() {
    if (m_chunk) Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
  }

  State m_state = State::Unopened;
  Mix_Chunk* m_chunk = nullptr;
};

}  // namespace

std::unique_ptr<SoundOutput> CreateSdlSoundOutput() { return std::make_unique<SdlSoundOutput>(); }

SoundOutput& GetProgramSoundOutput() {
  static std::unique_ptr<SoundOutput> output = CreateSdlSoundOutput();
  return *output;
}
