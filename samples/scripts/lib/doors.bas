// Doors open towards the player and close after a while.

sub open_door(door)
    play_sound ID_SOUND_DOOR_OPEN
    set_state door, 1
    after DOOR_DELAY, close_door, door
end sub

sub close_door(door)
    play_sound ID_SOUND_DOOR_CLOSE
    set_state door, 0
end sub
