#pragma once
// The byte stream of the KSN sensor modules. Every byte carries 6 data bits;
// a frame starts with a byte whose bit 7 is set and ends with one whose bit
// 6 is set, and holds 5-byte sensor records (address, instance, data) in
// between. For a logger's fast download the stream first waits for the
// header 0xAA 0x55 0xAA 0x55 0xFF and a sensor-count byte, and a 0xFF where
// a frame would start ends the download. Incomplete frames wait in the
// receive buffer for the next bytes.
#include <cstdint>
#include <functional>
#include <vector>

struct ObdiiKsnSensorRecord {
  uint16_t address;
  uint8_t instance;
  uint16_t data;
};

class ObdiiKsnStream {
 public:
  // The most bytes a frame in progress may gather before it is dropped, so
  // that a module that never sends a stop byte cannot grow the buffer
  // without end.
  static const uint32_t kMaxFrameBytes = 65536;

  // Called after every valid frame, with its records in place.
  void SetFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }

  // Adds received bytes and decodes every frame they complete.
  void Feed(const uint8_t* bytes, uint32_t count);

  // Starts waiting for a download header; the import is not done.
  void StartImport();
  // Leaves the download: no header wait, import done.
  void StopImport();
  // Marks the download done without leaving it (a cancel by the host).
  void SetImportDone() { importDone_ = true; }
  bool IsImportMode() const { return importMode_; }
  bool IsImportDone() const { return importDone_; }
  // Whether the whole download header has arrived.
  bool IsHeaderReceived() const { return header_ == Header::Received; }
  uint8_t GetSensorCount() const { return sensorCount_; }

  // The records of the last valid frame, in frame order.
  const std::vector<ObdiiKsnSensorRecord>& GetRecords() const { return records_; }
  // The first record of the last valid frame with the address and instance.
  const ObdiiKsnSensorRecord* FindRecord(uint16_t address, uint8_t instance) const;

 private:
  // The download header, one wait per byte.
  enum class Header { WaitAa1, Wait55_2, WaitAa3, Wait55_4, WaitFf, WaitSensorCount, Received };

  // Consumes a header byte; false once the header has passed.
  bool TakeHeaderByte(uint8_t byte);
  void ProcessBuffer();
  void ProcessFrame(const uint8_t* frame, uint32_t count);

  std::vector<uint8_t> buffer_;
  std::vector<ObdiiKsnSensorRecord> records_;
  std::function<void()> frameHandler_;
  bool importMode_ = false;
  bool importDone_ = true;
  Header header_ = Header::Received;
  uint8_t sensorCount_ = 0;
};
