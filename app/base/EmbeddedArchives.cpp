#include "app/base/internal/EmbeddedArchives.h"

// The archives are written by the artwork generator at build time; the
// assembler copies them in, and each end label gives its size.
#define VEXDRAL_EMBED_ARCHIVE(symbol, file)                                              \
  asm(".pushsection .rodata." #symbol ",\"a\",@progbits\n.balign 16\n.hidden " #symbol \
      "\n.hidden " #symbol "End\n" #symbol ":\n.incbin \"" file "\"\n" #symbol         \
      "End:\n.popsection\n")

VEXDRAL_EMBED_ARCHIVE(vexdralImageArchive, VEXDRAL_IMAGE_ARCHIVE_FILE);
VEXDRAL_EMBED_ARCHIVE(vexdralDesignerArchive, VEXDRAL_DESIGNER_ARCHIVE_FILE);

extern "C" const unsigned char vexdralImageArchive[];
extern "C" const unsigned char vexdralImageArchiveEnd[];
extern "C" const unsigned char vexdralDesignerArchive[];
extern "C" const unsigned char vexdralDesignerArchiveEnd[];

EmbeddedArchive GetImageArchive() {
  return {vexdralImageArchive, size_t(vexdralImageArchiveEnd - vexdralImageArchive)};
}

EmbeddedArchive GetDesignerArchive() {
  return {vexdralDesignerArchive, size_t(vexdralDesignerArchiveEnd - vexdralDesignerArchive)};
}
