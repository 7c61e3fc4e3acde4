#include "quantity_texts.h"
