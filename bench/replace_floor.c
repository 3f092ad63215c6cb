/* The floor that bench/replace measures replace against: the least a C program does to walk
 * a tree, read every file replace would pick and rewrite those holding the old string through
 * a temporary file. It replaces every occurrence (replace's mode "a"), so both leave the same
 * tree and the benchmark can check that they did the same work.
 *
 *   replace_floor DIR OLD NEW
 *
 * Depth first with opendir/readdir, each file opened relative to its directory's descriptor,
 * one fstat for its size, one read; a changed file goes to ".floor-PID" beside it, which is
 * renamed over it. Directories whose name begins with "old" or "Old" are skipped and names
 * are picked by replace's endings (or no dot in the whole path), so that both read the same
 * files. No report lines, no checks beyond what keeps it correct on the benchmark's trees. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char* old_text;
static const char* new_text;
static size_t old_length;
static size_t new_length;
static char* input;
static size_t input_room;
static char* output;
static size_t output_room;

static int ends_with(const char* path, size_t length, const char* ending) {
  const size_t n = strlen(ending);
  return length >= n && memcmp(path + length - n, ending, n) == 0;
}

static int picked(const char* path) {
  static const char* const endings[] = {".cpp", ".h", ".man", ".bas", ".htm",
                                        ".html", ".txt", ".cc", ".rc"};
  const size_t length = strlen(path);
  for (size_t i = 0; i < sizeof endings / sizeof endings[0]; ++i) {
    if (ends_with(path, length, endings[i])) return 1;
  }
  return strchr(path, '.') == NULL;
}

static void* grow(void* buffer, size_t* room, size_t needed) {
  if (needed <= *room) return buffer;
  while (*room < needed) *room = *room * 2 + 65536;
  buffer = realloc(buffer, *room);
  if (buffer == NULL) {
    perror("realloc");
    exit(1);
  }
  return buffer;
}

/* Rewrites `name` of the directory `dirfd` when its `size` bytes in `input` hold old_text. */
static void rewrite(int dirfd, const char* name, size_t size, mode_t mode) {
  const char* hit = memmem(input, size, old_text, old_length);
  if (hit == NULL) return;
  size_t used = 0;
  const char* from = input;
  const char* const end = input + size;
  while (hit != NULL) {
    const size_t kept = (size_t)(hit - from);
    output = grow(output, &output_room, used + kept + new_length + (size_t)(end - hit));
    memcpy(output + used, from, kept);
    memcpy(output + used + kept, new_text, new_length);
    used += kept + new_length;
    from = hit + old_length;
    hit = memmem(from, (size_t)(end - from), old_text, old_length);
  }
  output = grow(output, &output_room, used + (size_t)(end - from));
  memcpy(output + used, from, (size_t)(end - from));
  used += (size_t)(end - from);

  char temporary[64];
  snprintf(temporary, sizeof temporary, ".floor-%ld", (long)getpid());
  const int fd = openat(dirfd, temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
  if (fd < 0 || write(fd, output, used) != (ssize_t)used || close(fd) != 0 ||
      renameat(dirfd, temporary, dirfd, name) != 0) {
    perror(name);
    exit(1);
  }
}

static void walk(const char* path) {
  const char* last = strrchr(path, '/');
  last = last == NULL ? path : last + 1;
  if (strncmp(last, "old", 3) == 0 || strncmp(last, "Old", 3) == 0) return;
  DIR* dir = opendir(path);
  if (dir == NULL) {
    perror(path);
    return;
  }
  const int dirfd_ = dirfd(dir);
  /* The listing is taken whole first, since renaming inside the directory can make readdir
   * meet a rewritten file again. */
  char** names = NULL;
  unsigned char* types = NULL;
  size_t count = 0;
  size_t room = 0;
  for (struct dirent* entry; (entry = readdir(dir)) != NULL;) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    if (count == room) {
      room = room * 2 + 64;
      names = realloc(names, room * sizeof *names);
      types = realloc(types, room);
      if (names == NULL || types == NULL) exit(1);
    }
    names[count] = strdup(entry->d_name);
    types[count] = entry->d_type;
    ++count;
  }
  char child[4096];
  for (size_t i = 0; i < count; ++i) {
    snprintf(child, sizeof child, "%s/%s", path, names[i]);
    if (types[i] == DT_DIR) {
      walk(child);
    } else if (types[i] == DT_REG && picked(child)) {
      const int fd = openat(dirfd_, names[i], O_RDONLY | O_CLOEXEC);
      struct stat info;
      if (fd < 0 || fstat(fd, &info) != 0) {
        perror(child);
        exit(1);
      }
      const size_t size = (size_t)info.st_size;
      input = grow(input, &input_room, size + 1);
      if (read(fd, input, size) != (ssize_t)size) {
        perror(child);
        exit(1);
      }
      close(fd);
      rewrite(dirfd_, names[i], size, info.st_mode);
    }
    free(names[i]);
  }
  free(names);
  free(types);
  closedir(dir);
}

int main(int argc, char** argv) {
  if (argc != 4 || argv[2][0] == '\0') {
    fprintf(stderr, "usage: replace_floor DIR OLD NEW\n");
    return 2;
  }
  old_text = argv[2];
  new_text = argv[3];
  old_length = strlen(old_text);
  new_length = strlen(new_text);
  walk(argv[1]);
  return 0;
}
