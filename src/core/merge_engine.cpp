#include "merge_engine.h"
