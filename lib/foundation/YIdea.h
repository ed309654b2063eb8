#pragma once
// The IDEA block cipher (64-bit block, 128-bit key) with 64-bit cipher
// feedback. Only encryption subkeys exist: cipher feedback runs the block
// cipher forwards in both directions.
#include <cstddef>
#include <cstdint>

enum : size_t { YIDEA_KEY_SIZE = 16, YIDEA_BLOCK_SIZE = 8, YIDEA_SUBKEY_COUNT = 52 };

struct YIdeaContext {
  uint8_t feedback[YIDEA_BLOCK_SIZE];
  uint16_t subkeys[YIDEA_SUBKEY_COUNT];
  int32_t remaining;  // feedback bytes not yet used, 0 to 8
};

// Expands the key and starts from a zero feedback register.
void YIdeaSetKey(YIdeaContext& context, const uint8_t key[YIDEA_KEY_SIZE]);
// Loads the feedback register from iv, or zeroes it when iv is null.
void YIdeaSetIv(YIdeaContext& context, const uint8_t* iv);
void YIdeaExpandKey(const uint8_t key[YIDEA_KEY_SIZE], uint16_t subkeys[YIDEA_SUBKEY_COUNT]);
// input and output may be the same bytes.
void YIdeaCipherBlock(const uint8_t input[YIDEA_BLOCK_SIZE], uint8_t output[YIDEA_BLOCK_SIZE],
                      const uint16_t subkeys[YIDEA_SUBKEY_COUNT]);
// A run split over several calls gives the same bytes as one call; input and
// output may be the same bytes.
void YIdeaCfbEncrypt(YIdeaContext& context, const uint8_t* input, uint8_t* output, size_t count);
void YIdeaCfbDecrypt(YIdeaContext& context, const uint8_t* input, uint8_t* output, size_t count);
void YIdeaClear(YIdeaContext& context);
