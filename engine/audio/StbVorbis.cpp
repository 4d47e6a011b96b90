// The one place the Vorbis decoder's implementation is compiled; every other file includes its
// declarations only.
#include <stb_vorbis.h>
