#pragma once
// Conversions between the program's text forms: UTF-8 (which is also the
// program's ANSI code page, so the ANSI conversions copy bytes unchanged),
// 16-bit UTF-16 text in YWString, and the Latin-1 view of the XML layer.
//
// Each conversion replaces the output string's text. count is the number of
// input bytes or units to convert, -1 for the whole text; conversion also
// stops at the input's terminator. A null input gives an empty output. The
// input may point into the output string.
//
// Malformed UTF-8 (stray continuation bytes, overlong forms, bytes that never
// occur, sequences cut short) decodes to U+FFFD for each bad piece and never
// swallows the characters after it. Three-byte encodings of single surrogate
// halves are accepted as those 16-bit units. A lone surrogate in 16-bit text
// encodes as U+FFFD, so UTF-8 output is always well formed.
#include <cstdint>

#include "foundation/YString.h"

void YAnsiTextToUtf8(const char* text, YString& out, int32_t count = -1);
void YWideTextToUtf8(const char16_t* text, YString& out, int32_t count = -1);
void YLatin1TextToUtf8(const char* text, YString& out, int32_t count = -1);
void YUtf8TextToWide(const char* text, YWString& out, int32_t count = -1);
void YUtf8TextToAnsi(const char* text, YString& out, int32_t count = -1);
// Characters above U+00FF have no Latin-1 form and become '?'.
void YUtf8TextToLatin1(const char* text, YString& out, int32_t count = -1);
void YWideTextToAnsi(const char16_t* text, YString& out, int32_t count = -1);

void YStringAnsiToUtf8(const YString& in, YString& out);
YString YAnsiToUtf8(const YString& in);
void YStringUtf8ToAnsi(const YString& in, YString& out);
YString YUtf8ToAnsi(const YString& in);
YString YWideToAnsi(const YWString& in);
YString YWideCharToAnsi(char16_t unit);
