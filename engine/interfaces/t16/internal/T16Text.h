#pragma once
// The texts of the frame dumps: request and response commands, error codes.
#include <cstdint>

const char* T16RequestCommandText(uint8_t command);
const char* T16ResponseCommandText(uint8_t command);
const char* T16ErrorCodeText(uint8_t code);
