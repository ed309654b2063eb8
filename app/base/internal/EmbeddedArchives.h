#pragma once
// The two ZIP archives of PNG images linked into the program.
#include <cstddef>

struct EmbeddedArchive {
  const unsigned char* data;
  size_t size;
};

EmbeddedArchive GetImageArchive();
EmbeddedArchive GetDesignerArchive();
