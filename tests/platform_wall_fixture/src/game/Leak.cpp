// Breaks the wall: a game file that includes SDL.
#include <SDL.h>
