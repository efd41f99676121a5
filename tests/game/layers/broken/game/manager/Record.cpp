// A manager that calls a view: the layering check must refuse this tree.
#include "game/manager/Record.h"
#include "game/ui/TopInter.h"
