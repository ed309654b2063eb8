#pragma once
// A PID that the OBD-II databases define: requested with SAE J1979 Mode $01
// (Mode $02 for freeze frames) or with the services $22 and $2A, and cut out
// of the response by start byte, start bit and bit length. It finds out
// which ECUs support it from the Mode $01 support bitmaps (shared by every
// PID through the context) or by asking, and keeps those ECUs as its valid
// ECUs: a PID is supported exactly when that list is not empty.
#include <cstdint>

#include "engine/ObdiiMessage.h"
#include "engine/ObdiiPid.h"

class ObdiiInterface;

class ObdiiPidObdii : public ObdiiPid {
 public:
  explicit ObdiiPidObdii(ObdiiContext* context);
  ~ObdiiPidObdii() override;

  bool IsSupported() override;
  bool HasValidationInfo() override;
  // One "ecu" child per valid ECU with "addr" in lower-case hexadecimal.
  void SaveValidationInfo(YXmlNode element) override;
  void LoadValidationInfo(YXmlNode element) override;
  ObdiiStatus DefaultPreScan() override;
  ObdiiStatus DefaultPostScan() override;
  ObdiiStatus DefaultPrimaryValidate() override;

  // Builds and sends the request of a direct scan.
  virtual ObdiiStatus SendRequest();
  // Takes the direct scan's response (primary ECU preferred); 1 while none
  // has arrived.
  virtual ObdiiStatus ReceiveResponse();

  ObdiiStatus BuildRequestMessage(ObdiiMessage& message);
  // Functional, or physical to the target address: the addressing of a
  // manufacturer service request ($22, $2A).
  void SetManufacturerAddressing(ObdiiMessage& message) const;
  ObdiiStatus SendRequestMessage(ObdiiMessage& message, bool validating);
  ObdiiStatus ReceiveResponseMessage(const ObdiiMessage& request, ObdiiMessage& response, bool allEcus);
  ObdiiStatus ProcessResponseMessage(const ObdiiMessage& response);

  // Asks for the Mode $01 support bitmaps $00, $20 ... and keeps every
  // answer in the context; 200 or 201 when a bitmap goes unanswered.
  ObdiiStatus RequestSupportedPids();
  // 0 when some ECU's bitmap announces the PID, else 402.
  ObdiiStatus IsPidSupportedThroughMode01Pid00();
  YArrayUint32 GetEcusSupportingThisPidThroughMode01Pid00();
  ObdiiStatus NormalValidation();
  ObdiiStatus AggressiveValidation(bool useBitmaps);

  // Where the PID's bit sits in its support bitmap.
  uint32_t GetSupportByteIndex() const { return ((GetParameterId() - 1) & 0x1F) >> 3; }
  uint8_t GetSupportBitMask() const { return static_cast<uint8_t>(0x80 >> ((GetParameterId() - 1) & 7)); }
  uint8_t GetSupportBitmapPid() const {
    return static_cast<uint8_t>(GetParameterId() - 1 - ((GetParameterId() - 1) & 0x1F));
  }

  const ObdiiMessage& GetResponseMessage() const { return response_; }

  // Tries per support bitmap before the discovery gives up.
  static constexpr int kBitmapTries = 3;

 private:
  ObdiiInterface* Link() const;
  // Whether the stored bitmap answer announces this PID.
  bool AnnouncesThisPid(const ObdiiMessage& answer) const;
  // A freeze-frame scan: false when the frame's service $02 bitmaps, read
  // once for a run of freeze-frame scans, show that no ECU holds this PID
  // in the frame (a vehicle that answers no bitmap is asked anyway).
  bool FreezeFrameMayHoldThisPid();
  // The ECUs whose frame holds this PID by the stored bitmaps.
  int32_t CountFreezeFrameEcus() const;
  // The answers a scan's request expects: the ECUs that hold the PID in the
  // frame for a freeze-frame scan (those that serve it live may not), else
  // the valid ECUs; 0 when not known.
  int32_t GetExpectedAnswerCount() const;
  // Reads the bitmaps of the frame the context's bitmaps are for.
  void RequestFreezeFrameBitmaps();

  ObdiiMessage request_;
  ObdiiMessage response_;
};
