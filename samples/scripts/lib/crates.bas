/* Crates can be pushed, and break after three hits. */
#define CRATE_HITS 3

sub place_crate(crate, x, y)
    create_object crate, ID_SPRITE_CRATE, x, y
    set_health crate, CRATE_HITS
end sub

sub hit_crate(crate)
    if health(crate) <= 1 then
        play_sound ID_SOUND_CRATE_BREAK
        destroy_object crate
    else
        set_health crate, health(crate) - 1
    end if
end sub
