#pragma once
// WebGL 2 is OpenGL ES 3.0 with every entry point linked in: no loader is needed. The few
// questions the app asks libepoxy get WebGL 2's answers.
#include <GLES3/gl3.h>

#include <stdbool.h>

static inline int epoxy_gl_version(void) {
    return 30;
}

// WebGL 2 offers no extension the app looks for by this name (no texture barrier among them).
static inline bool epoxy_has_gl_extension(const char* extension) {
    (void)extension;
    return false;
}

// Never called: no texture barrier is reported above.
static inline void glTextureBarrier(void) {}
static inline void glTextureBarrierNV(void) {}
