#include "game/widgets/KeyControl.h"
