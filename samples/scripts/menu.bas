// The title menu: three entries, chosen with the cursor keys.
// Its layout comes before the shared constants, so that TILE acts on it.
#define MENU_ENTRIES 3
#define MENU_TOP (8 * TILE)
#define ROW_HEIGHT (2 * TILE)

#include "defs/constants.bas"
#include "defs/ids.bas"

sub menu_start()
    set_music ID_MUSIC_HARBOUR, VOLUME_HALF
    draw_text "NEW GAME", START_X, MENU_TOP
    draw_text "LOAD GAME", START_X, MENU_TOP + ROW_HEIGHT
    draw_text "QUIT", START_X, MENU_TOP + 2 * ROW_HEIGHT
    selected = 0
end sub

sub menu_key(key)
    select case key
        case KEY_UP:   selected = (selected + MENU_ENTRIES - 1) mod MENU_ENTRIES
        case KEY_DOWN: selected = (selected + 1) mod MENU_ENTRIES
        case KEY_ENTER
            if selected = 0 then goto_level ID_LEVEL_0000
            if selected = 2 then quit_game
    end select
    move_cursor START_X - TILE, MENU_TOP + selected * ROW_HEIGHT
end sub
