/* The floor that bench/run measures tonepress against: the least one process does to read a
 * sound and write a smaller one. It reads IN in blocks of 1 MiB and, after each block, writes
 * the block's first bytes so that the output keeps pace with the input: when the whole input
 * is read, OUT holds SIZE bytes (an eighth of the input for a conversion from 16-bit stereo
 * to 8-bit mono at half the rate, a tenth for a sound whose quiet nine tenths are cropped).
 *
 *   tonepress_floor IN OUT SIZE
 *
 * No arithmetic on the samples, no header: the reads and the writes alone. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kBlock = 1024 * 1024 };

static char block[kBlock];

static int fail(const char* what, const char* name) {
  fprintf(stderr, "tonepress_floor: %s %s: %s\n", what, name, strerror(errno));
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: tonepress_floor IN OUT SIZE\n");
    return 2;
  }
  const unsigned long long size = strtoull(argv[3], NULL, 10);
  const int in = open(argv[1], O_RDONLY);
  if (in < 0) return fail("cannot open", argv[1]);
  struct stat info;
  if (fstat(in, &info) != 0) return fail("cannot size", argv[1]);
  const unsigned long long in_size = (unsigned long long)info.st_size;
  const int out = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return fail("cannot create", argv[2]);

  unsigned long long read_total = 0;
  unsigned long long written = 0;
  for (;;) {
    size_t got = 0;
    while (got < kBlock) {
      const ssize_t n = read(in, block + got, kBlock - got);
      if (n < 0) return fail("cannot read", argv[1]);
      if (n == 0) break;
      got += (size_t)n;
    }
    if (got == 0) break;
    read_total += got;
    /* What the output should hold after this block; never more than the block itself. */
    const unsigned long long due =
        in_size == 0 ? size : (unsigned long long)((double)size * read_total / in_size);
    size_t part = (size_t)(due - written);
    if (part > got) part = got;
    if (part > 0 && write(out, block, part) != (ssize_t)part) return fail("cannot write", argv[2]);
    written += part;
    if (got < kBlock) break;
  }
  if (close(out) != 0) return fail("cannot close", argv[2]);
  return 0;
}
