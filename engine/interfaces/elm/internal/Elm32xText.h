#pragma once
// The chip's texts, read without any port: received lines and their kinds,
// the replies to AT commands, identification and protocol descriptions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ObdiiProtocol.h"
#include "engine/interfaces/elm/Elm32xTypes.h"

// Classifies one complete line as received (ending with a carriage return
// or ">"). `oddFirstDigit`: the first digit of the line is a byte by itself
// (the three-digit identifiers of 11-bit CAN). A line of more bytes than a
// line may carry is no data line.
void Elm32xParseLine(const std::string& line, bool oddFirstDigit, Elm32xParsedLine& out);

// The status words are compared without spaces, so that the chip's spelled
// forms ("NO DATA", "BUS INIT: ...OK") and packed ones match alike.
Elm32xLineKind Elm32xWordKind(const std::string& line);

bool Elm32xReplyIsOk(const std::string& reply);
bool Elm32xReplyIsError(const std::string& reply);
bool Elm32xReplyIsErr94(const std::string& reply);

// After any leading carriage returns and then prompts, the echo begins with
// the whole text sent.
bool Elm32xCheckEcho(const std::string& echo, const std::string& sent);

// The reply to an AT command without the command's own echo line, which an
// adapter that cannot switch its echo off sends first (no reply of the chip
// begins with "AT").
std::string Elm32xWithoutEchoLine(const std::string& reply);

struct Elm32xChip {
  Elm32xIcType icType = ELM32X_IC_NONE;
  Elm32xBrand brand = ELM32X_BRAND_ELM;
  const char* trace = nullptr;  // what the identification traces; null when none
};
Elm32xChip Elm32xIdentifyText(const std::string& reply);

// "ELM32x vM.N": the two digits; 0 and 0 for text of any other shape. Reads
// nothing beyond the text.
void Elm32xParseVersion(const std::string& reply, uint8_t& major, uint8_t& minor);

// The ELM327 number of an "ATDP" description, of an "ATDPN" (or AGV "ATN")
// reply; 0 when not recognised.
uint32_t Elm32xNumberFromDescription(const std::string& reply);
uint32_t Elm32xNumberFromDigit(const std::string& reply, bool agv);

// The protocol of an ELM327 number (1 to 9), OBDII_PROTOCOL_NONE otherwise,
// and the trace naming it.
ObdiiProtocol Elm32xProtocolOfNumber(uint32_t number);
const char* Elm32xProtocolTraceOfNumber(uint32_t number);
