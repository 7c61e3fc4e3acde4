#include "folder_scan.h"
