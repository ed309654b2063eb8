#pragma once
// YBlockEncoder: the encoded stream's compressor threads. A batch of blocks
// is handed over with Start and encoded on the threads while the caller goes
// on (filling the next batch); Finish waits for the batch, the caller itself
// encoding the blocks that no thread has taken yet. The threads start with
// the first batch of more than one block and live until the encoder is
// destroyed, so a long write pays once for starting them and for each
// thread's compressor state. Where no thread can be started, Finish does all
// the work.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/YBlobCodec.h"

struct YEncodedBlock {
  uint8_t* bytes = nullptr;  // a blob, freed by whoever takes the batch
  size_t size = 0;
  YStatus status = YSTATUS_ENCODE_FAILED;
};

class YBlockEncoder {
 public:
  YBlockEncoder() = default;
  // Finishes the batch in hand (its blobs are freed), then ends the threads.
  ~YBlockEncoder();
  YBlockEncoder(const YBlockEncoder&) = delete;
  YBlockEncoder& operator=(const YBlockEncoder&) = delete;

  // Begins encoding every block with the codec. The blocks must stay as they
  // are until Finish returns; a batch in hand must have been finished.
  void Start(const std::vector<std::vector<uint8_t>>& blocks, YCodecId codec);
  // True between Start and Finish.
  bool HasBatch() const { return blocks_ != nullptr; }
  // Waits until every block of the batch is encoded and hands the results
  // over in block order; the caller frees their blobs.
  std::vector<YEncodedBlock> Finish();

  // Encoder threads running in this process now, and started in all: what
  // diagnostics and tests see of the threads.
  static size_t GetRunningThreads();
  static size_t GetStartedThreads();

 private:
  // Starts threads up to one fewer than the blocks or the processors (the
  // caller is the last one); stops quietly where the system refuses one.
  void AddThreads(size_t blocks);
  void Work();
  // Encodes the next untaken block with the lock released; false when every
  // block is taken. Called with the lock held.
  bool EncodeNext(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable work_;  // a batch came, or the threads must end
  std::condition_variable done_;  // the last block of the batch is encoded
  const std::vector<std::vector<uint8_t>>* blocks_ = nullptr;
  YCodecId codec_ = YCODEC_DEFAULT;
  std::vector<YEncodedBlock> encoded_;
  size_t taken_ = 0;
  size_t finished_ = 0;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};
