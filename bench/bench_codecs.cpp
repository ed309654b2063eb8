// Throughput of the blob codecs and the encoded stream on a data-log-like
// buffer, beside plain zlib at level 6 on the same bytes; and the cost of a
// file whose blocks hold more than it declares.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "foundation/YBlobCodec.h"
#include "foundation/YEncodedStream.h"
#include "foundation/YMemoryStream.h"

namespace {

const size_t kSize = 16 << 20;

// Frames of a time stamp (about 100 ms apart) and twelve sensor readings,
// each a PID number and a value that drifts slowly, as a data log holds them:
// the first sensors (engine speed, load) move in most frames, the last ones
// (temperatures) seldom.
const std::vector<uint8_t>& LogBuffer() {
  static const std::vector<uint8_t> buffer = [] {
    std::vector<uint8_t> bytes;
    bytes.reserve(kSize);
    uint32_t time = 0, noise = 1;
    double values[12];
    for (int i = 0; i < 12; ++i) values[i] = 20.0 * (i + 1);
    while (bytes.size() < kSize) {
      noise = noise * 1664525 + 1013904223;
      time += 95 + (noise >> 28);
      const uint8_t* t = reinterpret_cast<const uint8_t*>(&time);
      bytes.insert(bytes.end(), t, t + 4);
      for (uint16_t pid = 0; pid < 12; ++pid) {
        noise = noise * 1664525 + 1013904223;
        if ((noise >> 20) % (pid + 1) == 0) values[pid] += (int(noise >> 29) - 3) * 0.25;
        const float value = float(std::round(values[pid] * 4) / 4);
        const uint16_t id = uint16_t(0x0C + pid);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&id);
        const uint8_t* v = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + 2);
        bytes.insert(bytes.end(), v, v + 4);
      }
    }
    bytes.resize(kSize);
    return bytes;
  }();
  return buffer;
}

void Report(benchmark::State& state, size_t encodedSize) {
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSize));
  state.counters["ratio"] = double(kSize) / double(encodedSize);
}

void PlainZlibCompress(benchmark::State& state) {
  const std::vector<uint8_t>& in = LogBuffer();
  std::vector<uint8_t> out(compressBound(kSize));
  uLongf size = 0;
  for (auto _ : state) {
    size = out.size();
    compress2(out.data(), &size, in.data(), kSize, 6);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, size);
}

void PlainZlibUncompress(benchmark::State& state) {
  const std::vector<uint8_t>& in = LogBuffer();
  std::vector<uint8_t> packed(compressBound(kSize)), out(kSize);
  uLongf packedSize = packed.size();
  compress2(packed.data(), &packedSize, in.data(), kSize, 6);
  for (auto _ : state) {
    uLongf size = kSize;
    uncompress(out.data(), &size, packed.data(), packedSize);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, packedSize);
}

// Plain zlib on the encoded stream's 32 KiB pieces, for a like-for-like view.
void PlainZlibCompressBlocks(benchmark::State& state) {
  const std::vector<uint8_t>& in = LogBuffer();
  std::vector<uint8_t> out(compressBound(YENCODED_BLOCK_SIZE));
  size_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (size_t at = 0; at < kSize; at += YENCODED_BLOCK_SIZE) {
      uLongf size = out.size();
      compress2(out.data(), &size, in.data() + at, YENCODED_BLOCK_SIZE, 6);
      total += size;
    }
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, total);
}

void BlobEncode(benchmark::State& state) {
  const std::vector<uint8_t>& in = LogBuffer();
  size_t size = 0;
  for (auto _ : state) {
    uint8_t* out;
    YEncodeBlob(in.data(), kSize, &out, &size, YCodecId(state.range(0)));
    YFreeBlob(out);
  }
  Report(state, size);
}

void BlobDecode(benchmark::State& state) {
  const std::vector<uint8_t>& in = LogBuffer();
  uint8_t* packed;
  size_t packedSize;
  YEncodeBlob(in.data(), kSize, &packed, &packedSize, YCodecId(state.range(0)));
  for (auto _ : state) {
    uint8_t* out;
    size_t size;
    YDecodeBlob(packed, packedSize, &out, &size, YCodecId(state.range(0)), kSize);
    YFreeBlob(out);
  }
  YFreeBlob(packed);
  Report(state, packedSize);
}

// The whole buffer through an encoded stream into memory, in one write or in
// pieces of `piece` bytes.
int64_t WriteStream(YMemoryStream& memory, YCodecId codec, size_t piece = kSize) {
  memory.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
  memory.Reserve(int64_t(kSize));
  YEncodedStream stream;
  stream.Attach(&memory, false, false, codec);
  int64_t count;
  for (size_t at = 0; at < kSize; at += piece)
    stream.Write(LogBuffer().data() + at, int64_t(std::min(piece, kSize - at)), count);
  stream.Close();
  int64_t size = 0;
  memory.GetSize(size);
  return size;
}

void StreamWrite(benchmark::State& state) {
  int64_t size = 0;
  for (auto _ : state) {
    YMemoryStream memory;
    size = WriteStream(memory, YCodecId(state.range(0)));
  }
  Report(state, size_t(size));
}

// As a data log is saved: a value's few bytes per write, so that filling
// the blocks costs something beside encoding them.
void StreamWriteSmallPieces(benchmark::State& state) {
  int64_t size = 0;
  for (auto _ : state) {
    YMemoryStream memory;
    size = WriteStream(memory, YCODEC_ZLIB, size_t(state.range(0)));
  }
  Report(state, size_t(size));
}

void StreamRead(benchmark::State& state) {
  YMemoryStream memory;
  const int64_t size = WriteStream(memory, YCodecId(state.range(0)));
  std::vector<uint8_t> out(kSize);
  for (auto _ : state) {
    YMemoryStream view;
    view.OpenBuffer(memory.GetBuffer(), size);
    YEncodedStream stream;
    stream.Attach(&view, false, true, YCODEC_DEFAULT);
    int64_t count;
    stream.Read(out.data(), int64_t(kSize), count);
    benchmark::DoNotOptimize(out.data());
  }
  Report(state, size_t(size));
}

// A file read to its end in 64 KiB pieces, as the loaders read: an honest
// one that holds and declares a quarter of the buffer (0), and one whose
// blocks hold the whole buffer while its trailer declares the same quarter
// (1). Never more than the declared total is decoded, so both cost the
// same.
void StreamReadToTheDeclaredEnd(benchmark::State& state) {
  const bool lying = state.range(0) == 1;
  const uint64_t declared = kSize / 4;
  YMemoryStream memory;
  const int64_t size = WriteStream(memory, YCODEC_ZLIB, 65536);
  std::vector<uint8_t> file(static_cast<const uint8_t*>(memory.GetBuffer()),
                            static_cast<const uint8_t*>(memory.GetBuffer()) + size);
  if (!lying) {
    YMemoryStream quarter;
    quarter.Open("", YSTREAM_ACCESS_READ | YSTREAM_ACCESS_WRITE, YSTREAM_CREATE_ALWAYS);
    YEncodedStream stream;
    stream.Attach(&quarter, false, false, YCODEC_ZLIB);
    int64_t count;
    stream.Write(LogBuffer().data(), int64_t(declared), count);
    stream.Close();
    int64_t quarterSize = 0;
    quarter.GetSize(quarterSize);
    const uint8_t* bytes = static_cast<const uint8_t*>(quarter.GetBuffer());
    file.assign(bytes, bytes + quarterSize);
  }
  for (int i = 0; i < 8; ++i) file[file.size() - 16 + size_t(i)] = uint8_t(declared >> (8 * i));
  std::vector<uint8_t> out(65536);
  uint64_t delivered = 0;
  for (auto _ : state) {
    YMemoryStream view;
    view.OpenBuffer(file.data(), int64_t(file.size()));
    YEncodedStream stream;
    stream.Attach(&view, false, true, YCODEC_DEFAULT);
    delivered = 0;
    int64_t count = 0;
    while (stream.Read(out.data(), int64_t(out.size()), count) == YSTATUS_SUCCESS) delivered += uint64_t(count);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(declared));
  state.counters["delivered"] = double(delivered);
  state.counters["file"] = double(file.size());
}

}  // namespace

BENCHMARK(PlainZlibCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainZlibCompressBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BlobEncode)->Arg(YCODEC_ZLIB)->Arg(YCODEC_DEFAULT)->Unit(benchmark::kMillisecond);
BENCHMARK(BlobDecode)->Arg(YCODEC_ZLIB)->Arg(YCODEC_DEFAULT)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamWrite)->Arg(YCODEC_ZLIB)->Arg(YCODEC_DEFAULT)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamWriteSmallPieces)->Arg(12)->Arg(28)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamRead)->Arg(YCODEC_ZLIB)->Arg(YCODEC_DEFAULT)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamReadToTheDeclaredEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
