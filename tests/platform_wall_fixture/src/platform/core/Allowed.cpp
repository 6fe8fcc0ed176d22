// The engine layer may include SDL.
#include <SDL.h>
