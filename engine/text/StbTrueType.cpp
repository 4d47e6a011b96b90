// The one place stb_truetype's implementation is compiled. stb_rect_pack comes first so that
// stb_truetype uses its declarations rather than its own stand-ins.
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
