#pragma once
// Reader of an AEM UEGO wideband controller: ASCII, one decimal number per
// line, which is an air/fuel ratio when 5 or more and a lambda otherwise.
// 9600 baud 8N1.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ObdiiAuxInput.h"

class ObdiiAuxInputAEM : public ObdiiAuxInput {
 public:
  ObdiiAuxInputAEM(ObdiiContext* context, ObdiiDataPort* port);

  ObdiiAuxInputType GetAuxInputType() const override { return OBDII_AUX_INPUT_AEM; }
  ObdiiStatus Worker() override;

  // The bytes of one burst: every complete line is read; bytes after the
  // last line feed are dropped.
  void Decode(const std::vector<uint8_t>& bytes);

  double GetAfr() const { return afr_; }
  double GetLambda() const { return lambda_; }

 private:
  void ProcessLine(const std::string& line);

  double afr_ = 0;
  double lambda_ = 0;
};
