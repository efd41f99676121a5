#pragma once
// Play rules reaching up for the root view: refused as well.
#include "game/Game.h"
