/*
 * Harbour level: the main script of the sample project.
 * Compiled by scripter into the resource game.bin.
 */
#include "defs/constants.bas"
#include "defs/ids.bas"
#include "lib/doors.bas"
#include "lib/crates.bas"

#print compiling the harbour level

sub level_start()
    set_music ID_MUSIC_HARBOUR, VOLUME_FULL
    spawn_player ID_ACTOR_PLAYER, START_X, START_Y
    open_door ID_DOOR_0012           // the gate to the docks
    for i = 1 to CRATE_COUNT
        place_crate ID_CRATE_0000 + i, i * TILE, DOCK_Y
    next i
    say "Welcome to the harbour!"   ' strings are capitals too
end sub

sub level_tick(t)
    if t mod TICKS_PER_SECOND = 0 then \
        update_clock t / TICKS_PER_SECOND
    if player_x() > EXIT_X then goto_level ID_LEVEL_0003
end sub
