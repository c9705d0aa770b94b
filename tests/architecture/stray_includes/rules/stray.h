// A rules window header that reaches sideways into the race window.
#include "race/race_window.h"
