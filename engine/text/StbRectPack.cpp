// The one place stb_rect_pack's implementation is compiled.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
