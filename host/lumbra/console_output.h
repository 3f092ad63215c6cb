// lumbra.exe is a windows program; its text output reaches the console or pipe it was started
// from.
#pragma once

// Standard output and error that were handed over (a pipe, a file) are used as they are;
// without them, the console of the process that started this one is attached and both go to
// it. Both write the text as it is (binary mode): lines end in a line feed, as the messages
// do. Returns true when standard error reaches one or the other; false when the output goes
// nowhere (a start from the desktop).
bool ConnectToConsole();
