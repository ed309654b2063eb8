/*
 * Encodes a batch of blocks on several threads and returns the results in block order. Start
 * publishes the caller's vector under the mutex and wakes the workers; they and the thread in
 * Finish then take indexes from one shared counter until none is left. Only a pointer to the
 * vector is kept, so it must stay alive and unchanged until Finish returns, and each Start needs
 * its Finish before the next.
 */
#include "foundation/internal/YBlockEncoder.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace {

std::atomic<size_t> running{0};
std::atomic<size_t> started{0};

}  // namespace

size_t YBlockEncoder::GetRunningThreads() { return running; }
size_t YBlockEncoder::GetStartedThreads() { return started; }

YBlockEncoder::~YBlockEncoder() {
  if (HasBatch()) {
    for (YEncodedBlock& block : Finish()) YFreeBlob(block.bytes);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void YBlockEncoder::AddThreads(size_t blocks) {
  // The thread that calls Finish encodes too, hence one fewer: 32 blocks on 8 hardware threads
  // want 7 workers. Start asks only for two or more blocks, so the result cannot wrap below 0.
  const size_t wanted = std::min<size_t>(blocks, std::max(1u, std::thread::hardware_concurrency())) - 1;
  while (threads_.size() < wanted) {
    try {
      threads_.emplace_back([this] {
        Work();
        --running;
      });
      ++running;
      ++started;
    } catch (const std::system_error&) {
      // Fewer threads only cost time, since Finish encodes whatever no worker takes.
      break;
    }
  }
}

void YBlockEncoder::Start(const std::vector<std::vector<uint8_t>>& blocks, YCodecId codec) {
  if (blocks.size() > 1) AddThreads(blocks.size());
  {
    std::lock_guard<std::mutex> lock(mutex_);
    blocks_ = &blocks;
    codec_ = codec;
    encoded_.assign(blocks.size(), YEncodedBlock());
    taken_ = finished_ = 0;
  }
  work_.notify_all();
}

bool YBlockEncoder::EncodeNext(std::unique_lock<std::mutex>& lock) {
  if (!blocks_ || taken_ == blocks_->size()) return false;
  const size_t i = taken_++;
  const std::vector<uint8_t>& block = (*blocks_)[i];
  // The slot is this thread's alone until finished_ counts it.
  YEncodedBlock& out = encoded_[i];
  const YCodecId codec = codec_;
  lock.unlock();
  out.status = YEncodeBlob(block.data(), block.size(), &out.bytes, &out.size, codec);
  lock.lock();
  if (++finished_ == blocks_->size()) done_.notify_all();
  return true;
}

void YBlockEncoder::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return ending_ || (blocks_ && taken_ < blocks_->size()); });
    if (ending_) return;
    EncodeNext(lock);
  }
}

std::vector<YEncodedBlock> YBlockEncoder::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (EncodeNext(lock)) {
  }
  // No block is left to take, but workers may still be encoding theirs.
  done_.wait(lock, [this] { return !blocks_ || finished_ == blocks_->size(); });
  blocks_ = nullptr;
  return std::move(encoded_);
}
