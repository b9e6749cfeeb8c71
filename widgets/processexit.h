#pragma once

// Ends the process now with `code`: output flushed, no exit handlers, no library
// teardown. For a process with nothing left to save.
[[noreturn]] void quickExit(int code);

// The end of main(), once the application object is gone. On Windows the process ends
// through quickExit(): a process that has decoded a sound through Media Foundation
// can fault or hang in the libraries' teardown (Wine does, in the decoder's threads),
// and nothing of ours is kept. Elsewhere returns `code` for an ordinary exit.
int endOfMain(int code);
