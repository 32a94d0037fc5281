/* The sanitizer build's own runtime defaults, linked into each of its programs; ASAN_OPTIONS
 * given at run time still come on top.
 *
 * No interception of __tls_get_addr. With it, the runtime (GCC 12's, and clang 14's alike)
 * records the extent of each thread's dynamic TLS blocks for the leak check, and it guesses
 * that extent: a block that starts 16 bytes into a page is taken to follow the header that
 * glibc 2.19 put in front of it, and a start and a size are read from those 16 bytes. Under
 * glibc 2.36 a dynamic TLS block is an ordinary malloc chunk, and what lies in front of it is
 * AddressSanitizer's own chunk header. libLLVM's 24-byte block (Mesa's llvmpipe compiles with
 * it) lands at such an address in about one run in 256, depending on what was allocated
 * before it, and the leak check at exit then scans a made-up range (0xb26 to 0x1800001c28) and
 * dies of SIGSEGV after every test has passed. Without the interception nothing is guessed;
 * the blocks are heap chunks like any other, still checked for leaks themselves. */
const char* __asan_default_options(void);
const char* __asan_default_options(void) { return "intercept_tls_get_addr=0"; }
