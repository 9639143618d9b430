// Compiled only by the layering test: an include of the layer given by HK_PROBE_HEADER, from a
// library that lies below it, must not build.
#include HK_PROBE_HEADER
