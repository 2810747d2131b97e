// Compiled by the layer tests with one module's include paths: PROBE_HEADER names a header that
// the module must or must not be able to see.
#include PROBE_HEADER
