#include "dialog_texts.h"
