// Shared constants of every level.
//
// A macro is substituted in the values of the macros defined before it, never in those
// defined after it: derived values therefore come first and the units they use last.
#define START_X (4 * TILE)
#define START_Y (12 * TILE)
#define DOCK_Y (20 * TILE)
#define EXIT_X (120 * TILE)
#define DOOR_DELAY (3 * TICKS_PER_SECOND)
#define VOLUME_HALF (VOLUME_FULL / 2)

#define TILE 16
#define CRATE_COUNT 6
#define TICKS_PER_SECOND 60
#define VOLUME_FULL 100
